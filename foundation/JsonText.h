#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "HostTypes.h"

class JsonValue;
class UnicodeSavvyString;

// Pieces of the JSON readers and writers; JsonValue::ParseUtf8 and friends are built from
// them. The readers take the text as [text, end) and return the position after what they
// read, or null on failure.

// "true", "false" or "null" at the text; the value becomes that literal.
const char* MatchJsonLiteralUtf8(JsonValue& value, const char* text, const char* end);
const UTF16TextChar* MatchJsonLiteralUtf16(JsonValue& value, const UTF16TextChar* text,
                                           const UTF16TextChar* end);

// Decimal digits as an unsigned 64-bit value that saturates at all bits set; returns the
// position after the last digit (the text itself when there is none).
const char* ParseJsonDigitsUtf8(const char* text, const char* end, uint64* value);
const UTF16TextChar* ParseJsonDigitsUtf16(const UTF16TextChar* text, const UTF16TextChar* end, uint64* value);

// From after a string's opening quote: the position of its closing quote, or null. Sets
// escaped when the string holds a backslash.
const UTF16TextChar* ScanJsonStringUtf16(const UTF16TextChar* text, const UTF16TextChar* end, bool* escaped);

// Decodes the escapes of a string body (the text between its quotes) into out and returns
// the bytes written, or -1 for a bad escape. out has room for as many bytes as the body
// (UTF-8) or three bytes per unit (UTF-16).
int64 UnescapeJsonStringUtf8(uint8* out, const char* body, const char* bodyEnd);
int64 UnescapeJsonStringUtf16(uint8* out, const UTF16TextChar* body, const UTF16TextChar* bodyEnd);

// Writers: compact JSON, appended.
void AppendJsonString(std::string& out, std::string_view bytes);
void AppendJsonDouble(std::string& out, double value);
void AppendJsonInt64(std::string& out, int64 value);
void AppendJsonUInt64(std::string& out, uint64 value);
void AppendJsonStringUtf16(UnicodeSavvyString& out, std::string_view bytes);
void AppendJsonDoubleUtf16(UnicodeSavvyString& out, double value);
void AppendJsonInt64Utf16(UnicodeSavvyString& out, int64 value);
void AppendJsonUInt64Utf16(UnicodeSavvyString& out, uint64 value);
// Appends the code points of UTF-8 bytes and stops at the first sequence that does not
// decode; returns the number of bytes appended from.
size_t AppendUtf8ToUnicodeString(UnicodeSavvyString& out, const char* bytes, size_t length);

// Number text shared by the readers and writers.
constexpr size_t kJsonNumberBufferSize = 48;
// The shortest text that reads back as the same double; "null" for infinities and NaN.
size_t FormatJsonDouble(char* buffer, double value);
size_t FormatJsonInt64(char* buffer, int64 value);
size_t FormatJsonUInt64(char* buffer, uint64 value);
// The double nearest to the decimal mantissa text ([-]digits[.digits]) times ten to the
// exponent, overflowing to an infinity and underflowing to zero.
double ConvertJsonDecimal(const char* mantissa, size_t length, int32 exponent);
