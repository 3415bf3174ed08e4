/*
 * Splits a URI into scheme, authority, path, query and fragment, and joins them again. Each
 * component has a text and a presence flag, which keeps an empty query ("a:b?") apart from none
 * ("a:b"). SetURI parses and GetURI reassembles, both leaving percent escapes as they are.
 * SetComponent stores a value unchecked; IsValid can examine the result.
 */
#include "URI.h"

namespace
{
bool IsSchemeStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsSchemeChar(char16_t c)
{
    return IsSchemeStart(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// Returns the index of the first stop at or after from, or the text's length when there is none,
// so callers can use it directly as the end of a component.
size_t FindAny(const std::u16string& text, size_t from, const char16_t* stops)
{
    for (size_t i = from; i < text.size(); ++i)
        for (const char16_t* s = stops; *s; ++s)
            if (text[i] == *s)
                return i;
    return text.size();
}
} // namespace

bool URI::SetURI(const WideString& text)
{
    // Old parts go first, so a refused text leaves no component set.
    for (int32 i = 0; i < kComponentCount; ++i)
        ClearComponent(i);
    const std::u16string& units = text.Units();
    const size_t colon = units.find(u':');
    // A scheme is required: "/a/b" has no colon, ":x" has nothing before it and "1a:b" starts with
    // a digit.
    if (colon == std::u16string::npos || colon == 0 || !IsSchemeStart(units[0]))
        return false;
    // Also refuses a colon that belongs to a later part: "a/b:c" fails on the slash.
    for (size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(units[i]))
            return false;
    fParts[kScheme].SetUTF16(units.data(), colon);
    fPresent[kScheme] = true;
    size_t position = colon + 1;
    if (units.compare(position, 2, u"//") == 0)
    {
        const size_t end = FindAny(units, position + 2, u"/?#");
        fParts[kAuthority].SetUTF16(units.data() + position + 2, end - position - 2);
        fPresent[kAuthority] = true;
        position = end;
    }
    const size_t pathEnd = FindAny(units, position, u"?#");
    fParts[kPath].SetUTF16(units.data() + position, pathEnd - position);
    // Unlike the other parts, an empty path counts as absent, since no delimiter marks it.
    fPresent[kPath] = pathEnd > position;
    position = pathEnd;
    if (position < units.size() && units[position] == u'?')
    {
        // Only "#" ends a query, so a further "?" belongs to it.
        const size_t end = FindAny(units, position + 1, u"#");
        fParts[kQuery].SetUTF16(units.data() + position + 1, end - position - 1);
        fPresent[kQuery] = true;
        position = end;
    }
    if (position < units.size() && units[position] == u'#')
    {
        fParts[kFragment].SetUTF16(units.data() + position + 1, units.size() - position - 1);
        fPresent[kFragment] = true;
    }
    return true;
}

WideString URI::GetURI() const
{
    WideString text;
    // Without a scheme the result is empty, even if other components are set.
    if (!fPresent[kScheme])
        return text;
    text.Append(fParts[kScheme]);
    text.AppendW(':');
    if (fPresent[kAuthority])
    {
        text.AppendW('/');
        text.AppendW('/');
        text.Append(fParts[kAuthority]);
    }
    // Needs no presence test: clearing a component also empties its text, so an absent path adds
    // nothing.
    text.Append(fParts[kPath]);
    if (fPresent[kQuery])
    {
        text.AppendW('?');
        text.Append(fParts[kQuery]);
    }
    if (fPresent[kFragment])
    {
        text.AppendW('#');
        text.Append(fParts[kFragment]);
    }
    return text;
}

bool URI::HasComponent(int32 component) const
{
    // An index out of range counts as absent, which also keeps GetComponent from reading outside
    // the arrays.
    return component >= 0 && component < kComponentCount && fPresent[component];
}

WideString URI::GetComponent(int32 component) const
{
    return HasComponent(component) ? fParts[component] : WideString();
}

void URI::SetComponent(int32 component, const WideString& value)
{
    if (component < 0 || component >= kComponentCount)
        return;
    fParts[component] = value;
    // Setting an empty value still makes the component present; ClearComponent is the way to
    // remove it.
    fPresent[component] = true;
}

void URI::ClearComponent(int32 component)
{
    if (component < 0 || component >= kComponentCount)
        return;
    fParts[component].Clear();
    fPresent[component] = false;
}

bool URI::IsValid() const
{
    // Repeats SetURI's scheme rules, because SetComponent may have stored something else.
    if (!fPresent[kScheme] || fParts[kScheme].IsEmpty() || !IsSchemeStart(fParts[kScheme].UnitAt(0)))
        return false;
    for (int32 i = 0; i < fParts[kScheme].NumUTF16TextChars(); ++i)
        if (!IsSchemeChar(fParts[kScheme].UnitAt(i)))
            return false;
    // Refuses control characters below the space, and 0x7F, in each part; a space itself passes.
    for (int32 part = 0; part < kComponentCount; ++part)
        for (int32 i = 0; i < fParts[part].NumUTF16TextChars(); ++i)
            if (fParts[part].UnitAt(i) < u' ' || fParts[part].UnitAt(i) == 0x7F)
                return false;
    return true;
}

bool URI::operator==(const URI& other) const
{
    // Presence counts as well as text, so "a:b?" and "a:b" are not equal.
    for (int32 i = 0; i < kComponentCount; ++i)
        if (fPresent[i] != other.fPresent[i] || fParts[i] != other.fParts[i])
            return false;
    return true;
}
