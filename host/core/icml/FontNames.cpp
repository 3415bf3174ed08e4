/*
 * Builds a font's PostScript and platform names from its family and style by plain joining,
 * without looking at any font.
 */
#include "icml/FontNames.h"

namespace Host
{
namespace
{
std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    // Just the space character is dropped; hyphens and tabs stay.
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}
} // namespace

std::string PostScriptNameOf(const std::string& family, const std::string& style)
{
    return WithoutBlanks(family) + (style.empty() ? std::string() : "-" + WithoutBlanks(style));
}

std::string PlatformNameOf(const std::string& family, const std::string& style)
{
    return family + " " + (style.empty() ? std::string("Regular") : style);
}
} // namespace Host
