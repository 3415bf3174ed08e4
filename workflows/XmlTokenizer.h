#pragma once
#include <string>
#include <vector>

#include "HostTypes.h"

// Bytes inside a caller's buffer. Valid only while that buffer is neither moved nor changed
// before them; nothing is ever copied into one.
struct XmlByteSpan
{
    const char* bytes = nullptr;
    uint64 length = 0;

    constexpr XmlByteSpan() = default;
    constexpr XmlByteSpan(const char* start, uint64 count) : bytes(start), length(count) {}
    // For names written in code: GetAttribute("Self").
    constexpr XmlByteSpan(const char* text)
        : bytes(text), length(text ? std::char_traits<char>::length(text) : 0)
    {
    }

    bool Equals(XmlByteSpan other) const;
};

struct XmlAttribute
{
    XmlByteSpan name;
    XmlByteSpan value; // (nil, 0) for an attribute written without '='
};

// What the last call of XmlTokenizer::Next found.
enum : int32
{
    kXmlInstructionOrEmptyElement = 0,
    kXmlStartTag = 1,
    kXmlEndTag = 2,
    kXmlEndOfData = 3 // no further complete tag yet
};

// A pull tokenizer over text that may still be arriving: a tag that is not complete yet reads
// as the end of the data and is read again, whole, once the caller has appended more bytes.
// It neither validates nor decodes; names, values and text are the raw bytes.
class XmlTokenizer
{
public:
    XmlByteSpan name;
    std::vector<XmlAttribute> attributes; // entries are reused from tag to tag
    int32 event = kXmlEndOfData;
    uint64 nextPosition = 0; // where the next call resumes
    uint64 tagStart = 0;     // the '<' of the current tag
    uint64 contentStart = 0; // just after the '>' of the most recent start tag

    XmlTokenizer() = default;

    // For a new buffer; the name span is left as it is.
    void Reset();

    // Reads the next tag at or after the next position of the buffer's first length bytes.
    int32 Next(const char* buffer, uint64 length);

    // The first attribute whose name is exactly these bytes; -1 when none.
    int32 IndexOfAttribute(XmlByteSpan attributeName) const;
    // Its value; (nil, 0) when there is none.
    XmlByteSpan GetAttribute(XmlByteSpan attributeName) const;

    // After the caller replaced removed bytes at the offset by inserted bytes. A growing edit
    // may have moved the buffer, so the spans are stale then (event 3). The tag start and the
    // content start stay where they were.
    void AdjustAfterEdit(uint64 offset, uint64 removed, uint64 inserted);

private:
    // Both answer the position to go on from, or nil when the data ends first.
    static const char* ParseAttribute(const char* position, const char* end,
                                      std::vector<XmlAttribute>& attributes);
    static const char* SkipMarkupDeclaration(const char* bang, const char* end);
};
