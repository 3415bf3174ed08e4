// Arbitrary bytes, tokenised whole and again as they would arrive in pieces: every span lies
// inside the buffer, and both runs read the same tags at the same places.
#include "workflows/XmlTokenizer.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Tag
{
    int32 event;
    uint64 tagStart, nextPosition, contentStart;
    std::string name;
    std::vector<std::pair<uint64, uint64>> attributeOffsets; // name, value (~0 for none)
    std::vector<uint64> attributeLengths;

    bool operator==(const Tag& other) const
    {
        return event == other.event && tagStart == other.tagStart && nextPosition == other.nextPosition &&
               contentStart == other.contentStart && name == other.name &&
               attributeOffsets == other.attributeOffsets && attributeLengths == other.attributeLengths;
    }
};

void CheckInside(XmlByteSpan span, const char* buffer, uint64 length, bool mayBeNil)
{
    if (!span.bytes)
    {
        if (!mayBeNil || span.length != 0)
        {
            std::abort();
        }
        return;
    }
    if (span.bytes < buffer || span.bytes > buffer + length ||
        span.length > static_cast<uint64>(buffer + length - span.bytes))
    {
        std::abort();
    }
}

Tag Record(const XmlTokenizer& tokenizer, const char* buffer, uint64 length)
{
    CheckInside(tokenizer.name, buffer, length, false);
    if (tokenizer.tagStart >= tokenizer.nextPosition || tokenizer.nextPosition > length ||
        tokenizer.contentStart > length || buffer[tokenizer.tagStart] != '<' ||
        buffer[tokenizer.nextPosition - 1] != '>')
    {
        std::abort();
    }
    Tag tag{tokenizer.event,
            tokenizer.tagStart,
            tokenizer.nextPosition,
            tokenizer.contentStart,
            std::string(tokenizer.name.bytes, tokenizer.name.length),
            {},
            {}};
    for (const XmlAttribute& attribute : tokenizer.attributes)
    {
        CheckInside(attribute.name, buffer, length, false);
        CheckInside(attribute.value, buffer, length, true);
        if (attribute.name.length == 0)
        {
            std::abort();
        }
        const uint64 valueOffset =
            attribute.value.bytes ? static_cast<uint64>(attribute.value.bytes - buffer) : ~uint64(0);
        tag.attributeOffsets.emplace_back(static_cast<uint64>(attribute.name.bytes - buffer), valueOffset);
        tag.attributeLengths.push_back(attribute.name.length);
        tag.attributeLengths.push_back(attribute.value.length);
    }
    return tag;
}

void ReadAll(XmlTokenizer& tokenizer, const char* buffer, uint64 length, std::vector<Tag>& tags)
{
    while (tokenizer.Next(buffer, length) != kXmlEndOfData)
    {
        tags.push_back(Record(tokenizer, buffer, length));
    }
    // A call that finds nothing more leaves the next position in the buffer.
    if (tokenizer.nextPosition > length && length != 0)
    {
        std::abort();
    }
}

// The bytes not yet "written" are poisoned, so that a look past the end of the data is an
// ASan report rather than a read of bytes that happen to follow.
std::vector<Tag> ReadInPieces(char* buffer, size_t size, uint32_t seed, size_t largestPiece)
{
    ASAN_POISON_MEMORY_REGION(buffer, size);
    XmlTokenizer tokenizer;
    std::vector<Tag> tags;
    for (size_t length = 0; length < size;)
    {
        seed = seed * 1664525u + 1013904223u;
        length = std::min(size, length + 1 + (seed >> 8) % largestPiece);
        ASAN_UNPOISON_MEMORY_REGION(buffer, length);
        ReadAll(tokenizer, buffer, length, tags);
    }
    return tags;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<char[]> whole(new char[size ? size : 1]);
    if (size)
    {
        std::memcpy(whole.get(), data, size);
    }
    XmlTokenizer tokenizer;
    std::vector<Tag> tags;
    ReadAll(tokenizer, whole.get(), size, tags);

    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i)
    {
        seed = (seed ^ data[i]) * 16777619u;
    }
    for (size_t largestPiece : {size_t(1), size_t(8), size_t(256)})
    {
        if (largestPiece == 1 && size > 512)
        {
            continue; // byte by byte rescans a long unfinished tag once per byte
        }
        if (ReadInPieces(whole.get(), size, seed, largestPiece) != tags)
        {
            std::abort();
        }
    }
    return 0;
}
