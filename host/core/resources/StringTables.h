#pragma once
#include <map>
#include <string>

#include "IDType.h"

namespace Host
{
// The string tables of the host and the loaded plug-ins, per language ("en_US" ...). A key is
// looked up in the table of the current UI language, then in the English one, across all
// tables in load order (the plug-ins' keys carry their own prefixes).
class StringTables
{
public:
    typedef std::map<std::u16string, std::u16string> Table;

    static void AddTable(PluginID owner, const std::string& language, const Table& table);
    static void RemoveTables(PluginID owner);
    static void Clear();
    // False when no table has the key (the text is then its own translation).
    static bool Translate(const std::u16string& key, std::u16string& text);
    // The language name of a UI language ID: "en_US" for 0x0409 ...; "en_US" when unknown.
    static std::string LanguageName(int16 userInterfaceId);
};
} // namespace Host
