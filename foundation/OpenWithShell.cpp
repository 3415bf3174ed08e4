#include "foundation/OpenWithShell.h"

#include <cstring>
#include <strings.h>

#include "foundation/DebugPrint.h"
#include "platform/ShellOpen.h"

namespace
{
bool HasPrefixIgnoringCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// The shell would open a path, a program or a document of any kind just as readily, and
// the texts reaching here come from the back end and from stored documents.
bool IsOpenableText(const char* text)
{
    if (!HasPrefixIgnoringCase(text, "http://") && !HasPrefixIgnoringCase(text, "https://") &&
        !HasPrefixIgnoringCase(text, "mailto:"))
        return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        if (*p < 0x20 || *p == 0x7F)
            return false;
    }
    return true;
}
} // namespace

bool OpenWithShell(const char* text)
{
    if (!text || !*text)
        return false;
    if (!IsOpenableText(text))
    {
        // Control characters are shown as '?' so that the text cannot forge further lines.
        char shown[201];
        size_t n = 0;
        for (const char* p = text; *p && n < sizeof shown - 1; ++p, ++n)
            shown[n] = (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) ? '?' : *p;
        shown[n] = 0;
        DebugPrint("OpenWithShell: not a web or mail address, not opened: %s\n", shown);
        Platform::NoteRefusedShellOpen(text);
        return false;
    }
    return Platform::ShellOpen(text) == 0;
}

bool OpenHttpsWithShell(const char* text)
{
    // A bare scheme names no address.
    if (!text || !HasPrefixIgnoringCase(text, "https://") || !text[std::strlen("https://")])
    {
        if (text && *text)
            Platform::NoteRefusedShellOpen(text);
        return false;
    }
    return OpenWithShell(text);
}
