/*
 * Holds a credential in plain form in memory and seals it on the way to the stream. Write sends
 * sealed bytes kept from reading as they are and seals the value only when there are none. Read
 * tells the stored forms apart by the count and keeps the sealed bytes beside the opened value.
 * Set links the two, dropping the sealed bytes once the value changes.
 */
#include "model/VTProtectedCredential.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "IPMStream.h"
#include "model/LogDebug.h"
#include "model/StoredDataReading.h"
#include "platform/DataProtection.h"

namespace
{
// UTF-16 units stored low byte first; an odd last byte is dropped.
void SetFromLittleEndianUnits(WideString& value, const std::vector<uint8>& bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // The bytes 0x41 0x00 become the unit 0x0041.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    value.SetUTF16(text.data(), text.size());
}

void WriteSealed(IPMStream* stream, std::vector<uint8>& sealed)
{
    int32 marker = kProtectedCredentialMarker;
    int32 length = static_cast<int32>(sealed.size());
    stream->XferInt32(marker);
    stream->XferInt32(length);
    stream->XferByte(sealed.data(), length);
}

void WriteValue(IPMStream* stream, WideString& value)
{
    if (value.IsEmpty())
    {
        value.ReadWrite(stream);
        return;
    }
    std::vector<uint8> units;
    units.reserve(static_cast<size_t>(value.NumUTF16TextChars()) * 2);
    for (const UTF16TextChar unit : value.Units())
    {
        units.push_back(static_cast<uint8>(unit & 0xFF));
        units.push_back(static_cast<uint8>(unit >> 8));
    }
    std::vector<uint8> sealed;
    // A sealed result above the limit counts as a failure, because Read would reject it and fail
    // the stream.
    const bool protectedOK = Platform::ProtectData(units.data(), units.size(), sealed) &&
                             sealed.size() <= static_cast<size_t>(kLongestProtectedCredential);
    std::fill(units.begin(), units.end(), 0);
    if (!protectedOK)
    {
        LogDebug("A stored credential could not be protected; it is not saved.");
        WideString nothing;
        nothing.ReadWrite(stream);
        return;
    }
    WriteSealed(stream, sealed);
}
} // namespace

void VTProtectedCredential::Set(const WideString& value)
{
    // A value that could not be opened never compares equal, so even an empty one replaces it;
    // Clear relies on this.
    if (Holds(value))
        return;
    fValue = value;
    fSealed.clear();
    fUnopened = false;
}

void VTProtectedCredential::Write(IPMStream* stream)
{
    if (fSealed.empty())
        WriteValue(stream, fValue);
    else
        WriteSealed(stream, fSealed);
}

void VTProtectedCredential::Read(IPMStream* stream)
{
    // Starts from empty, so a failed read does not leave an earlier value behind.
    Set(WideString());
    int32 count = 0;
    stream->XferInt32(count);
    if (!IsStreamGood(stream))
        return;
    if (count == kProtectedCredentialMarker)
    {
        int32 length = 0;
        stream->XferInt32(length);
        std::vector<uint8> sealed;
        if (!IsStreamGood(stream) || length <= 0 || length > kLongestProtectedCredential)
        {
            FailStream(stream);
            return;
        }
        if (!ReadDeliveredBytes(stream, length, sealed))
            return;
        std::vector<uint8> units;
        // An odd number of bytes cannot be whole UTF-16 units and is treated like a value that did
        // not open.
        if (Platform::UnprotectData(sealed.data(), sealed.size(), units) && units.size() % 2 == 0)
            SetFromLittleEndianUnits(fValue, units);
        else
        {
            LogDebug("A stored credential could not be unprotected; it reads as empty and is kept.");
            fUnopened = true;
        }
        std::fill(units.begin(), units.end(), 0);
        fSealed = std::move(sealed);
        return;
    }
    // The count is in units of two bytes, so 5 means 10 bytes; the upper bound keeps count * 2
    // within int32.
    if (count < 0 || count > INT32_MAX / 2)
    {
        FailStream(stream);
        return;
    }
    std::vector<uint8> bytes;
    if (ReadDeliveredBytes(stream, count * 2, bytes))
        SetFromLittleEndianUnits(fValue, bytes);
}

void VTProtectedCredential::ReadWrite(IPMStream* stream)
{
    if (!stream)
        return;
    if (stream->IsWriting())
        Write(stream);
    else
        Read(stream);
}
