#include "model/VTRemoteAssetStream.h"

#include <cstdint>
#include <string>
#include <vector>

#include "IPMStream.h"
#include "remote/VTRemoteAsset.h"

namespace
{
constexpr int32 kChunkBytes = 65536;

bool Good(IPMStream* stream)
{
    return stream->GetStreamState() == IPMStream::kStreamStateGood;
}

void Fail(IPMStream* stream)
{
    stream->SetStreamState(IPMStream::kStreamStateFailure);
}

void XferText(IPMStream* stream, std::string& text)
{
    if (stream->IsWriting())
    {
        if (text.size() > static_cast<size_t>(INT32_MAX))
        {
            Fail(stream);
            return;
        }
        int32 count = static_cast<int32>(text.size());
        stream->XferInt32(count);
        if (count > 0)
            stream->XferByte(reinterpret_cast<uint8*>(text.data()), count);
        return;
    }
    int32 count = 0;
    stream->XferInt32(count);
    text.clear();
    if (!Good(stream))
        return;
    if (count < 0)
    {
        Fail(stream);
        return;
    }
    // Grows as the bytes arrive, so a count larger than the data costs nothing.
    while (count > 0)
    {
        const int32 take = count < kChunkBytes ? count : kChunkBytes;
        const size_t at = text.size();
        text.resize(at + static_cast<size_t>(take));
        if (stream->XferByte(reinterpret_cast<uint8*>(&text[at]), take) != take)
        {
            text.clear();
            Fail(stream);
            return;
        }
        count -= take;
    }
}

// A list's count, then each element in order; reading takes elements while the stream is good.
template <class T, class Exchange> void XferList(IPMStream* stream, std::vector<T>& list, Exchange exchange)
{
    if (stream->IsWriting())
    {
        int32 count = static_cast<int32>(list.size());
        stream->XferInt32(count);
        for (T& element : list)
            exchange(element);
        return;
    }
    int32 count = 0;
    stream->XferInt32(count);
    list.clear();
    if (!Good(stream))
        return;
    if (count < 0)
    {
        Fail(stream);
        return;
    }
    for (int32 i = 0; i < count && Good(stream); ++i)
    {
        T element;
        exchange(element);
        if (Good(stream))
            list.push_back(std::move(element));
    }
}

void XferTicks(IPMStream* stream, TimeTicks& ticks)
{
    int64 value = static_cast<int64>(ticks);
    stream->XferInt64(value);
    ticks = static_cast<TimeTicks>(value);
}

void XferRecord(IPMStream* stream, VTRemoteAsset& record)
{
    stream->XferInt32(record.type);
    XferText(stream, record.resourcePath);
    XferText(stream, record.providerID);
    XferText(stream, record.account);
    XferText(stream, record.query);
    record.title.ReadWrite(stream);
    record.provider.ReadWrite(stream);
    XferTicks(stream, record.created);
    XferTicks(stream, record.lastModified);
    record.stamp.ReadWrite(stream);
    stream->XferInt64(record.size);
    XferList(stream, record.parents, [stream](std::string& parent) { XferText(stream, parent); });
    record.modifiedByName.ReadWrite(stream);
    record.modifiedByEmail.ReadWrite(stream);
    XferList(stream, record.createdBy,
             [stream](VTRemoteAsset::Person& person)
             {
                 person.first.ReadWrite(stream);
                 person.second.ReadWrite(stream);
             });
    XferText(stream, record.editURL);
    int16 trashed = record.trashed ? 1 : 0;
    stream->XferInt16(trashed);
    if (stream->IsReading())
    {
        if (Good(stream) && trashed != 0 && trashed != 1)
            Fail(stream);
        record.trashed = trashed == 1;
    }
}
} // namespace

bool ReadWriteRemoteAsset(IPMStream* stream, VTRemoteAsset& record)
{
    if (!stream)
        return false;
    if (stream->IsWriting())
    {
        XferRecord(stream, record);
        return Good(stream);
    }
    VTRemoteAsset read;
    XferRecord(stream, read);
    if (!Good(stream))
        return false;
    record = read;
    return true;
}
