#pragma once
#include <string>
#include <vector>

#include "database/ObjectImage.h"

namespace Host
{
// The file form of a database, little-endian throughout:
//   "VLTRODB1"            8 bytes
//   format version        uint32 (1)
//   database kind         uint32 (1 session workspace, 2 document)
//   root UID, next UID    uint32 each
//   object count          uint32
//   per object:           UID, class ID, segment count (uint32 each),
//                         per segment: implementation ID, byte length (uint32 each), the bytes
//   CRC-32 of all before  uint32
// Each persistent implementation's data is one length-framed segment, so a reader that stops
// early or reads too far never shifts the next one.
constexpr size_t kDataBaseHeaderSize = 8 + 5 * 4;

// What the first bytes of a file say of it, before the rest is read.
struct DataBaseHeader
{
    bool ours = false;     // it begins with the mark of this host's databases
    bool complete = false; // the whole header is there
    uint32 version = 0;    // the rest is 0 unless complete
    uint32 kind = 0;
    uint32 root = 0;
    uint32 nextUID = 0;
    uint32 objectCount = 0;
};
DataBaseHeader ReadDataBaseHeader(const uint8* bytes, size_t length);
// False with the reason when a file of fileSize bytes that begins with this header cannot be a
// sound database: too short, not ours, more objects than it can hold. (Its version and kind
// are checked with the rest, once the checksum shows the header is as written.)
bool CheckDataBaseHeader(const DataBaseHeader& header, uint64 fileSize, std::string& problem);

std::vector<uint8> EncodeDataBase(const DataBaseContents& contents);
// False with the reason when the bytes are not a sound database of this form: every count
// and length is checked against what is left before anything is allocated.
bool DecodeDataBase(const uint8* bytes, size_t length, DataBaseContents& contents, std::string& problem);
} // namespace Host
