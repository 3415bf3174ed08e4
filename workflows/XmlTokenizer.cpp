#include "workflows/XmlTokenizer.h"

#include <cstring>

namespace
{
// Byte classes, looked up once per byte in the hot loops.
enum : uint8
{
    kSpace = 1,         // what isspace accepts in the C locale
    kTagNameStop = 2,   // whitespace, '>', '/'
    kAttrNameStop = 4,  // whitespace, '=', '>', '/'
    kBareValueStop = 8, // whitespace, '>', '/' (a '/' ends the value only before '>')
};

struct ByteClasses
{
    uint8 of[256];

    constexpr ByteClasses() : of()
    {
        const char spaces[] = {' ', '\t', '\n', '\v', '\f', '\r'};
        for (char c : spaces)
        {
            of[static_cast<uint8>(c)] = kSpace | kTagNameStop | kAttrNameStop | kBareValueStop;
        }
        of[static_cast<uint8>('>')] = kTagNameStop | kAttrNameStop | kBareValueStop;
        of[static_cast<uint8>('/')] = kTagNameStop | kAttrNameStop | kBareValueStop;
        of[static_cast<uint8>('=')] = kAttrNameStop;
    }
};
constexpr ByteClasses kByteClasses;

inline bool Is(char c, uint8 byteClass)
{
    return (kByteClasses.of[static_cast<uint8>(c)] & byteClass) != 0;
}

inline const char* SkipSpaces(const char* p, const char* end)
{
    while (p < end && Is(*p, kSpace))
    {
        ++p;
    }
    return p;
}

inline const char* Find(const char* p, const char* end, char c)
{
    return p < end ? static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p))) : nullptr;
}
} // namespace

bool XmlByteSpan::Equals(XmlByteSpan other) const
{
    return length == other.length && (length == 0 || std::memcmp(bytes, other.bytes, length) == 0);
}

void XmlTokenizer::Reset()
{
    event = kXmlEndOfData;
    nextPosition = 0;
    tagStart = 0;
    contentStart = 0;
    attributes.clear();
}

int32 XmlTokenizer::Next(const char* buffer, uint64 length)
{
    // Until a tag is complete nothing but the spans is touched, so that a call that runs out
    // of data leaves the tokenizer ready to read the same tag again.
    event = kXmlEndOfData;
    if (nextPosition >= length)
    {
        return event;
    }
    const char* const end = buffer + length;
    const char* p = buffer + nextPosition;
    for (;;)
    {
        const char* const open = Find(p, end, '<');
        if (!open || open + 1 == end)
        {
            return event;
        }
        const char* const kind = open + 1;
        const char* close = nullptr;
        int32 found = kXmlStartTag;
        if (*kind == '!')
        {
            close = SkipMarkupDeclaration(kind, end);
            if (!close)
            {
                return event;
            }
            p = close + 1;
            continue;
        }
        if (*kind == '?')
        {
            const char* nameEnd = kind + 1;
            while (nameEnd < end && *nameEnd != '?' && !Is(*nameEnd, kSpace))
            {
                ++nameEnd;
            }
            name = XmlByteSpan(kind, static_cast<uint64>(nameEnd - kind));
            attributes.clear();
            for (close = Find(nameEnd, end, '>'); close && close[-1] != '?';
                 close = Find(close + 1, end, '>'))
            {
            }
            if (!close)
            {
                return event;
            }
            found = kXmlInstructionOrEmptyElement;
        }
        else if (*kind == '/')
        {
            close = Find(kind + 1, end, '>');
            if (!close)
            {
                return event;
            }
            const char* nameEnd = close;
            while (nameEnd > kind + 1 && Is(nameEnd[-1], kSpace))
            {
                --nameEnd;
            }
            name = XmlByteSpan(kind + 1, static_cast<uint64>(nameEnd - (kind + 1)));
            attributes.clear();
            found = kXmlEndTag;
        }
        else
        {
            attributes.clear();
            const char* s = kind;
            while (s < end && !Is(*s, kTagNameStop))
            {
                ++s;
            }
            if (s == end)
            {
                return event;
            }
            name = XmlByteSpan(kind, static_cast<uint64>(s - kind));
            while (*s != '>' && *s != '/')
            {
                s = ParseAttribute(s, end, attributes);
                if (!s)
                {
                    return event;
                }
            }
            if (*s == '>')
            {
                close = s;
                contentStart = static_cast<uint64>(close + 1 - buffer);
            }
            else
            {
                close = Find(s, end, '>');
                if (!close)
                {
                    return event;
                }
                found = kXmlInstructionOrEmptyElement;
            }
        }
        tagStart = static_cast<uint64>(open - buffer);
        nextPosition = static_cast<uint64>(close + 1 - buffer);
        event = found;
        return event;
    }
}

// The caller has seen that the byte at the position is neither '>' nor '/'. The position
// answered is always a byte inside the buffer, so the caller may look at it.
const char* XmlTokenizer::ParseAttribute(const char* position, const char* end,
                                         std::vector<XmlAttribute>& attributes)
{
    // The byte at the position is the separator after the previous name or value.
    const char* s = SkipSpaces(position + 1, end);
    const char* const nameStart = s;
    while (s < end && !Is(*s, kAttrNameStop))
    {
        ++s;
    }
    if (s == end)
    {
        return nullptr;
    }
    if (*s == '>' || *s == '/')
    {
        return s;
    }
    const XmlByteSpan attributeName(nameStart, static_cast<uint64>(s - nameStart));
    s = SkipSpaces(s, end);
    if (s == end)
    {
        return nullptr;
    }
    XmlByteSpan value;
    if (*s == '=')
    {
        s = SkipSpaces(s + 1, end);
        if (s == end)
        {
            return nullptr;
        }
        const char quote = *s;
        if (quote == '"' || quote == '\'')
        {
            const char* const closing = Find(s + 1, end, quote);
            if (!closing || closing + 1 == end)
            {
                return nullptr;
            }
            value = XmlByteSpan(s + 1, static_cast<uint64>(closing - (s + 1)));
            s = closing + 1;
        }
        else if (quote == '>')
        {
            value = XmlByteSpan(s, 0);
        }
        else
        {
            const char* const valueStart = s;
            for (;; ++s)
            {
                if (s == end)
                {
                    return nullptr;
                }
                if (Is(*s, kBareValueStop))
                {
                    if (*s != '/')
                    {
                        break;
                    }
                    // Whether this '/' closes the tag is known only once the next byte is there.
                    if (s + 1 == end)
                    {
                        return nullptr;
                    }
                    if (s[1] == '>')
                    {
                        break;
                    }
                }
            }
            value = XmlByteSpan(valueStart, static_cast<uint64>(s - valueStart));
        }
    }
    // A '=' where a name should be is read over but not kept.
    if (attributeName.length != 0)
    {
        attributes.push_back(XmlAttribute{attributeName, value});
    }
    return s;
}

// The bang is the '!' after a '<'. Answers the declaration's closing '>'.
const char* XmlTokenizer::SkipMarkupDeclaration(const char* bang, const char* end)
{
    const uint64 available = static_cast<uint64>(end - bang);
    if (available < 4)
    {
        return nullptr;
    }
    if (bang[1] == '-' && bang[2] == '-' && bang[3] != '-')
    {
        // A comment ends at "-->" whose hyphens are not themselves preceded by a hyphen.
        for (const char* close = Find(bang + 3, end, '>'); close; close = Find(close + 1, end, '>'))
        {
            if (close[-1] == '-' && close[-2] == '-' && close[-3] != '-')
            {
                return close;
            }
        }
        return nullptr;
    }
    if (available < 9)
    {
        return nullptr;
    }
    if (std::memcmp(bang, "![CDATA[", 8) == 0)
    {
        // The "]]>" must lie wholly after the "<![CDATA[".
        for (const char* close = Find(bang + 10, end, '>'); close; close = Find(close + 1, end, '>'))
        {
            if (close[-1] == ']' && close[-2] == ']')
            {
                return close;
            }
        }
        return nullptr;
    }
    return Find(bang + 1, end, '>');
}

int32 XmlTokenizer::IndexOfAttribute(XmlByteSpan attributeName) const
{
    for (size_t i = 0; i < attributes.size(); ++i)
    {
        if (attributes[i].name.Equals(attributeName))
        {
            return static_cast<int32>(i);
        }
    }
    return -1;
}

XmlByteSpan XmlTokenizer::GetAttribute(XmlByteSpan attributeName) const
{
    const int32 index = IndexOfAttribute(attributeName);
    return index < 0 ? XmlByteSpan() : attributes[static_cast<size_t>(index)].value;
}

void XmlTokenizer::AdjustAfterEdit(uint64 offset, uint64 removed, uint64 inserted)
{
    if (inserted > removed)
    {
        event = kXmlEndOfData;
    }
    if (offset >= nextPosition)
    {
        return;
    }
    const uint64 consumedFromOffset = nextPosition - offset;
    if (removed <= consumedFromOffset)
    {
        nextPosition = nextPosition - removed + inserted;
        return;
    }
    // The removed bytes reach past the next position: moving it by the difference alone could
    // put it before the edit, or wrap it below zero.
    const uint64 unconsumedFromOffset = removed - consumedFromOffset;
    nextPosition = offset + (inserted > unconsumedFromOffset ? inserted - unconsumedFromOffset : 0);
}
