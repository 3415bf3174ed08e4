#pragma once
#include <string>

namespace Host
{
// The names this host gives a font of a family and style (UTF-8; an empty style is the
// family's regular face). PostScript: family and style without blanks, joined by "-"
// ("Minion Pro", "Semibold Italic" -> "MinionPro-SemiboldItalic"; "Arial", "" -> "Arial").
// Platform: family and style joined by a blank ("Arial Regular" for no style).
std::string PostScriptNameOf(const std::string& family, const std::string& style);
std::string PlatformNameOf(const std::string& family, const std::string& style);
} // namespace Host
