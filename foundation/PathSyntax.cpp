/*
 * Classifies path texts by their separators, a drive colon and a URI scheme, without touching the
 * file system. IsRelativePath asks IsPosixStylePath first, which compares the positions from
 * FindPathSeparators and rules out URIs through GetUriScheme; Windows forms are tested after that.
 * Texts are counted, so they need no terminator, and null is accepted.
 */
#include "foundation/PathSyntax.h"

namespace
{
bool IsAsciiLetter(UTF16TextChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsSeparator(UTF16TextChar c)
{
    return c == u'/' || c == u'\\';
}
} // namespace

bool FindPathSeparators(const UTF16TextChar* text, size_t length, size_t* slash, size_t* colonOrBackslash)
{
    size_t firstSlash = kNoPosition;
    size_t other = kNoPosition;
    if (text)
    {
        for (size_t i = 0; i < length && firstSlash == kNoPosition; ++i)
        {
            if (text[i] == u'/')
                firstSlash = i;
        }
        // A colon at index 1 wins over any backslash: "C:\a/b" gives 1 here and 4 for the slash.
        if (length > 2 && text[1] == u':')
        {
            other = 1;
        }
        else
        {
            for (size_t i = 0; i < length; ++i)
            {
                if (text[i] == u'\\')
                {
                    other = i;
                    break;
                }
            }
        }
    }
    if (slash)
        *slash = firstSlash;
    if (colonOrBackslash)
        *colonOrBackslash = other;
    return firstSlash != kNoPosition || other != kNoPosition;
}

size_t GetUriScheme(const UTF16TextChar* text, size_t length)
{
    if (!text || length <= 2 || !IsAsciiLetter(text[0]))
        return 0;
    for (size_t i = 2; i < length; ++i)
    {
        const UTF16TextChar c = text[i];
        if (IsAsciiLetter(c) || c == u'+' || c == u'-' || c == u'.')
            continue;
        if (c != u':')
            return 0;
        const size_t rest = i + 1;
        if (rest == length || text[rest] == u'?' || text[rest] == u'#' ||
            (length - rest >= 2 && text[rest] == u'/' && text[rest + 1] == u'/'))
            return i;
        for (size_t k = rest; k < length; ++k)
        {
            if (text[k] == u'/')
                return i;
            if (text[k] == u':')
                return 0;
        }
        return 0;
    }
    return 0;
}

bool HasUriScheme(const UTF16TextChar* text, size_t length)
{
    return GetUriScheme(text, length) > 0;
}

bool IsPosixStylePath(const UTF16TextChar* text, size_t length)
{
    size_t slash = kNoPosition;
    size_t other = kNoPosition;
    if (!text || length == 0 || !FindPathSeparators(text, length, &slash, &other))
        return false;
    if (text[0] == u'/' || (length >= 2 && text[0] == u'~' && text[1] == u'/'))
        return true;
    // kNoPosition is the largest size_t, so a slash with no colon or backslash passes, as in
    // "a/b". "C:/a" has its slash at 2, after the colon at 1, and fails.
    return slash != kNoPosition && slash < other && !HasUriScheme(text, length);
}

bool IsRelativePath(const UTF16TextChar* text, size_t length)
{
    if (!text || length == 0)
        return true;
    // "~/a" counts as relative, as it does not start with '/'.
    if (IsPosixStylePath(text, length))
        return text[0] != u'/';
    // Only '\' can match here, since a leading '/' was settled above.
    if (IsSeparator(text[0]))
        return false;
    // A drive root such as "C:\" is absolute even with nothing after it.
    if (length >= 3 && IsAsciiLetter(text[0]) && text[1] == u':' && IsSeparator(text[2]))
        return false;
    return !HasUriScheme(text, length);
}

bool IsRelativePathView(std::u16string_view text)
{
    return IsRelativePath(text.data(), text.size());
}
