#pragma once
#include <cstddef>
#include <string>

#include "HostTypes.h"

// Conversion between the host's UTF-16 text and byte encodings: one code point to UTF-8, UTF-16
// text into any of the targets below, and UTF-8 bytes into UTF-16 text. The host's strings are
// UTF-16, JSON, the back end and the transfer streams UTF-8; these functions sit between them.

// Targets of ConvertFromUtf16.
enum TextEncoding : int32
{
    kTextEncodingAscii = 1,
    kTextEncodingWindows1252 = 2,
    kTextEncodingMacRoman = 3,
    kTextEncodingUtf8 = 4,
    kTextEncodingUtf16LE = 5,
    kTextEncodingUtf16BE = 6,
    kTextEncodingUtf32LE = 7,
    kTextEncodingUtf32BE = 8,
};

// Bytes written (1-4); with size 0 the bytes needed (nothing written); 0 when the buffer is too
// small; -1 for a surrogate or a value above U+10FFFF, refused before the size is looked at.
[[nodiscard]] int32 EncodeUtf8(uint8* buffer, size_t size, uint32 codePoint);

// Bytes written; with size 0 the bytes needed. 0 when the count is 0, when the destination is
// too small (in UTF-8 also when it fills while source is left) and, in every target but UTF-16,
// when the text ends in a high surrogate. A high surrogate followed by a low one is one code
// point; any other surrogate becomes '?', and so does a pair in the one-byte targets. The UTF-16
// targets copy the units unchecked. The destination may lie inside the source.
[[nodiscard]] size_t ConvertFromUtf16(void* destination, size_t size, TextEncoding encoding,
                                      const UTF16TextChar* source, size_t count);

// Replaces count units at position (clamped to the end) with the decoded bytes. A byte that
// starts no well-formed sequence stands for itself (ISO 8859-1) and is consumed alone; no byte
// past length is read.
void ReplaceWithUtf8(std::u16string& text, size_t position, size_t count, const uint8* bytes, size_t length);
