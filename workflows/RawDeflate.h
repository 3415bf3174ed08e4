#pragma once
// Compression of the story metadata blobs: raw DEFLATE (no zlib header or trailer) at zlib's
// level 6, whose chains of 128 probes with lazy matching are the blobs' setting.
#include "HostTypes.h"
#include "foundation/CountedBlock.h"

// Inputs above this are cut into pieces of this size, compressed side by side on several
// threads and joined into one stream: each piece but the last ends on a byte boundary (a sync
// flush) and sees the 32 KiB before it as its dictionary, so matches reach across the cuts and
// the stream inflates in one go as if made in one piece. The stream is the same whatever the
// number of threads.
constexpr uint64 kRawDeflatePieceBytes = 128 * 1024;

// The bytes deflated into a new block; nil when they are longer than a block holds or zlib
// fails (no memory).
[[nodiscard]] CountedBlockPtr RawDeflate(const void* bytes, uint64 length);
