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
std::vector<uint8> EncodeDataBase(const DataBaseContents& contents);
// False with the reason when the bytes are not a sound database of this form: every count
// and length is checked against what is left before anything is allocated.
bool DecodeDataBase(const uint8* bytes, size_t length, DataBaseContents& contents, std::string& problem);
} // namespace Host
