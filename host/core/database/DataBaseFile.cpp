/*
 * Turns the contents of a database into one block of bytes and back. The layout is a magic number,
 * five 32-bit header fields, the objects with their data segments, and a CRC-32 trailer. Encoding
 * writes straight through, while decoding checks the header, the checksum and then the objects in
 * turn, stopping with a text for the first problem it meets.
 */
#include "database/DataBaseFile.h"

#include <cstring>
#include <set>

#include <zlib.h>

namespace Host
{
namespace
{
constexpr char kMagic[8] = {'V', 'L', 'T', 'R', 'O', 'D', 'B', '1'};
constexpr uint32 kFormatVersion = 1;
constexpr size_t kTrailerSize = 4;
// Each object takes 12 bytes at least, each segment 8.
constexpr size_t kObjectSizeAtLeast = 12;

// Stores the low byte first whatever the machine's own order: 0x01020304 becomes 04, 03, 02, 01.
void PutUInt32(std::vector<uint8>& out, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8>(value >> (8 * i)));
}

uint32 Crc(const uint8* bytes, size_t length)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (length > 0)
    {
        // zlib takes the length as a uInt, so long input goes in pieces of at most 1 GiB; 2.5 GiB
        // is fed as 1, 1 and 0.5.
        const uInt piece = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        length -= piece;
    }
    return static_cast<uint32>(crc);
}

// Reads forward through bytes it does not own. A read that would pass the end returns false and
// leaves the position alone, so fPosition stays within fLength and Left() cannot wrap.
class Reader
{
public:
    Reader(const uint8* bytes, size_t length) : fBytes(bytes), fLength(length) {}
    size_t Left() const { return fLength - fPosition; }
    bool UInt32(uint32& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32>(fBytes[fPosition + i]) << (8 * i);
        fPosition += 4;
        return true;
    }
    bool Bytes(std::vector<uint8>& out, size_t count)
    {
        // Comparing with Left(), instead of adding count to the position, avoids overflow when a
        // damaged file gives a huge count.
        if (Left() < count)
            return false;
        out.assign(fBytes + fPosition, fBytes + fPosition + count);
        fPosition += count;
        return true;
    }

private:
    const uint8* fBytes;
    size_t fLength;
    size_t fPosition = 0;
};
} // namespace

std::vector<uint8> EncodeDataBase(const DataBaseContents& contents)
{
    std::vector<uint8> out(kMagic, kMagic + sizeof kMagic);
    PutUInt32(out, kFormatVersion);
    PutUInt32(out, static_cast<uint32>(contents.kind));
    PutUInt32(out, contents.root.Get());
    PutUInt32(out, contents.nextUID.Get());
    PutUInt32(out, static_cast<uint32>(contents.objects.size()));
    for (const ObjectImage& object : contents.objects)
    {
        PutUInt32(out, object.uid.Get());
        PutUInt32(out, object.objectClass.Get());
        PutUInt32(out, static_cast<uint32>(object.segments.size()));
        for (const Boss::Segment& segment : object.segments)
        {
            PutUInt32(out, segment.implementation.Get());
            PutUInt32(out, static_cast<uint32>(segment.bytes.size()));
            out.insert(out.end(), segment.bytes.begin(), segment.bytes.end());
        }
    }
    // Computed before its own four bytes are appended, so it covers everything from the magic
    // number to the last segment.
    PutUInt32(out, Crc(out.data(), out.size()));
    return out;
}

DataBaseHeader ReadDataBaseHeader(const uint8* bytes, size_t length)
{
    DataBaseHeader header;
    if (!bytes || length < sizeof kMagic || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return header;
    header.ours = true;
    Reader reader(bytes + sizeof kMagic, length - sizeof kMagic);
    header.complete = reader.UInt32(header.version) && reader.UInt32(header.kind) &&
                      reader.UInt32(header.root) && reader.UInt32(header.nextUID) &&
                      reader.UInt32(header.objectCount);
    // A header that is cut off loses the fields already read, but its magic number still marks it
    // as ours.
    if (!header.complete)
        header = DataBaseHeader{};
    header.ours = true;
    return header;
}

bool CheckDataBaseHeader(const DataBaseHeader& header, uint64 fileSize, std::string& problem)
{
    // Has to come first, because the unsigned subtraction further down would wrap for a shorter
    // file.
    if (fileSize < kDataBaseHeaderSize + kTrailerSize)
    {
        problem = "the file is too short to be a database";
        return false;
    }
    if (!header.ours)
    {
        problem = "the file is not a database of this host";
        return false;
    }
    // With 40 bytes between header and trailer, 40 / 12 allows 3 objects, so a count of 4 is
    // refused.
    if (header.objectCount > (fileSize - kDataBaseHeaderSize - kTrailerSize) / kObjectSizeAtLeast)
    {
        problem = "the file is damaged (more objects than it can hold)";
        return false;
    }
    return true;
}

// Contents may be partly filled when this returns false, so use them only after a true result.
bool DecodeDataBase(const uint8* bytes, size_t length, DataBaseContents& contents, std::string& problem)
{
    contents = DataBaseContents();
    const DataBaseHeader header = ReadDataBaseHeader(bytes, length);
    // Null bytes count as an empty file and fail the length test, before anything is read through
    // the pointer.
    if (!CheckDataBaseHeader(header, bytes ? length : 0, problem))
        return false;
    const size_t body = length - kTrailerSize;
    Reader trailer(bytes + body, kTrailerSize);
    uint32 storedCrc = 0;
    trailer.UInt32(storedCrc);
    // Checked before version and kind, so a damaged file is reported as damaged and not as an
    // unknown format.
    if (storedCrc != Crc(bytes, body))
    {
        problem = "the file is damaged (its checksum does not match)";
        return false;
    }
    if (header.version != kFormatVersion)
    {
        problem = "the file has the unknown format version " + std::to_string(header.version);
        return false;
    }
    if (header.kind != 1 && header.kind != 2)
    {
        problem = "the file names the unknown database kind " + std::to_string(header.kind);
        return false;
    }
    Reader reader(bytes + kDataBaseHeaderSize, body - kDataBaseHeaderSize);
    const uint32 kind = header.kind, root = header.root, next = header.nextUID, count = header.objectCount;
    contents.kind = static_cast<int32>(kind);
    contents.root = UID(root);
    contents.nextUID = UID(next);
    std::set<uint32> uids;
    // The header check has already bounded count by the file size, so a false count cannot reserve
    // an arbitrary amount of memory.
    contents.objects.reserve(count);
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 uid = 0, objectClass = 0, segments = 0;
        if (!reader.UInt32(uid) || !reader.UInt32(objectClass) || !reader.UInt32(segments))
        {
            problem = "the file is damaged (an object is cut off)";
            return false;
        }
        // UIDs must be nonzero, unique and below the next free one: with next at 10, 9 is accepted
        // and 10 refused.
        if (uid == 0 || uid >= next || !uids.insert(uid).second || objectClass == 0)
        {
            problem = "the file is damaged (object " + std::to_string(i) + " has an invalid UID or class)";
            return false;
        }
        // A segment needs 8 bytes for its ID and size, so 40 bytes left allow at most 5.
        if (segments > reader.Left() / 8)
        {
            problem = "the file is damaged (an object has more data segments than the file holds)";
            return false;
        }
        ObjectImage image{UID(uid), ClassID(objectClass), {}};
        std::set<uint32> implementations;
        for (uint32 s = 0; s < segments; ++s)
        {
            uint32 implementation = 0, size = 0;
            Boss::Segment segment;
            if (!reader.UInt32(implementation) || !reader.UInt32(size) || !reader.Bytes(segment.bytes, size))
            {
                problem = "the file is damaged (a data segment is cut off)";
                return false;
            }
            if (implementation == 0 || !implementations.insert(implementation).second)
            {
                problem = "the file is damaged (a data segment has an invalid or repeated implementation ID)";
                return false;
            }
            segment.implementation = ImplementationID(implementation);
            image.segments.push_back(std::move(segment));
        }
        contents.objects.push_back(std::move(image));
    }
    if (reader.Left() != 0)
    {
        problem = "the file is damaged (bytes after the last object)";
        return false;
    }
    // The root must be among the objects read, so a file with no objects is refused as well.
    if (!uids.count(root))
    {
        problem = "the file is damaged (its root object is missing)";
        return false;
    }
    return true;
}
} // namespace Host
