#pragma once
#include <string>

#include "HostTypes.h"

class PMString;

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

// Bytes written (1-4); with size 0 the bytes needed; 0 when the buffer is too small; -1
// for a surrogate or a value above U+10FFFF.
int32 EncodeUtf8(uint8* buffer, size_t size, uint32 codePoint);
// The code point, or -1 with 0 bytes used for an invalid or truncated sequence. At most
// length bytes are read.
int32 DecodeUtf8(const uint8* bytes, size_t length, size_t* bytesUsed);
// 1 or 2 units written; 0 for a surrogate, a value above U+10FFFF or too small a buffer.
int32 EncodeUtf16(UTF16TextChar* buffer, size_t capacity, uint32 codePoint);

size_t Utf16Length(const UTF16TextChar* units);
const UTF16TextChar* Utf16PrevCodePoint(const UTF16TextChar* start, const UTF16TextChar* position);
uint16 Utf16CopyUnits(UTF16TextChar* destination, uint16 capacity, const UTF16TextChar* source, uint16 count);
int32 Utf16CompareRange(const UTF16TextChar* a, const UTF16TextChar* b, size_t count);

// Bytes written; with size 0 the bytes needed; 0 when the destination is too small or the
// count is 0.
size_t ConvertFromUtf16(void* destination, size_t size, TextEncoding encoding, const UTF16TextChar* source,
                        size_t count);

uint8 ToAsciiChar(uint32 unit, uint8 fallback);
uint8 ToWindows1252Char(uint32 unit, uint8 fallback);
uint8 ToMacRomanChar(uint32 unit, uint8 fallback);

void AppendUtf16Units(std::u16string& text, const UTF16TextChar* units, uint16 count);
int32 CopySubstringToPMString(const std::u16string& text, PMString& out, size_t count, size_t start);
void ReplaceWithUtf8(std::u16string& text, size_t position, size_t count, const uint8* bytes, size_t length);
// Appends the bytes with the URI reserved characters and '%' percent-escaped.
void AppendUrlEscaped(std::string& out, const uint8* bytes, size_t length);
