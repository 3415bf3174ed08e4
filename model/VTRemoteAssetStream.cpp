/*
 * Transfers a remote asset record field by field in a fixed order, which is its stored form.
 * XferRecord serves both directions, and the text and list helpers branch on the direction because
 * they need a count first. Errors travel in the stream's state: a helper that meets damage fails
 * the stream, and ReadWriteRemoteAsset checks that state at the end to decide whether the caller's
 * record is replaced.
 */
#include "model/VTRemoteAssetStream.h"

#include <cstdint>
#include <string>
#include <vector>

#include "IPMStream.h"
#include "model/StoredDataReading.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// A byte count, then the bytes without a terminator. Text too long for an int32 count fails the
// stream before anything of it is written.
void XferText(IPMStream* stream, std::string& text)
{
    if (stream->IsWriting())
    {
        if (text.size() > static_cast<size_t>(INT32_MAX))
        {
            FailStream(stream);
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
    if (!IsStreamGood(stream))
        return;
    if (count < 0)
    {
        FailStream(stream);
        return;
    }
    ReadDeliveredBytes(stream, count, text);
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
    if (!IsStreamGood(stream))
        return;
    if (count < 0)
    {
        FailStream(stream);
        return;
    }
    // The list grows with what arrives, not with the count: if a million are announced and the
    // data ends after two, the third fails and two remain.
    for (int32 i = 0; i < count && IsStreamGood(stream); ++i)
    {
        T element;
        exchange(element);
        if (IsStreamGood(stream))
            list.push_back(std::move(element));
    }
}

void XferTicks(IPMStream* stream, TimeTicks& ticks)
{
    // The 64-bit local fixes the stored width, whatever type TimeTicks is.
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
        // Only 0 and 1 are ever written, so a 2, for example, shows damaged data and fails the
        // whole record.
        if (IsStreamGood(stream) && trashed != 0 && trashed != 1)
            FailStream(stream);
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
        return IsStreamGood(stream);
    }
    // Read into a temporary, so a failure halfway leaves the caller's record untouched.
    VTRemoteAsset read;
    XferRecord(stream, read);
    if (!IsStreamGood(stream))
        return false;
    record = read;
    return true;
}
