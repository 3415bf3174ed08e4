/*
 * Keeps the string tables in one list for the whole process, in load order, and answers key
 * lookups from it. AddTable appends, RemoveTables drops what one plug-in added, and Translate
 * searches the current UI language before falling back to en_US. The list is shared, so these
 * entry points hold gMutex while they touch it.
 */
#include "resources/StringTables.h"

#include <mutex>
#include <vector>

#include "LocaleSetting.h"

namespace Host
{
namespace
{
struct OwnedTable
{
    PluginID owner;
    std::string language;
    StringTables::Table table;
};

std::mutex gMutex;
// The list is built on first use, so it exists even for a caller that runs during static
// initialisation. Callers hold gMutex.
std::vector<OwnedTable>& Tables()
{
    static std::vector<OwnedTable> tables;
    return tables;
}

// Needs gMutex held. The scan stops at the first hit, so of two tables in one language with the
// same key the one added earlier wins. On a miss text keeps its old value.
bool Find(const std::string& language, const std::u16string& key, std::u16string& text)
{
    for (const OwnedTable& owned : Tables())
    {
        if (owned.language != language)
            continue;
        const auto it = owned.table.find(key);
        if (it != owned.table.end())
        {
            text = it->second;
            return true;
        }
    }
    return false;
}
} // namespace

void StringTables::AddTable(PluginID owner, const std::string& language, const Table& table)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Tables().push_back(OwnedTable{owner, language, table});
}

void StringTables::RemoveTables(PluginID owner)
{
    std::lock_guard<std::mutex> lock(gMutex);
    auto& tables = Tables();
    // erase returns the element after the removed one, so the iterator moves on only when nothing
    // was erased.
    for (auto it = tables.begin(); it != tables.end();)
        it = it->owner == owner ? tables.erase(it) : it + 1;
}

void StringTables::Clear()
{
    std::lock_guard<std::mutex> lock(gMutex);
    Tables().clear();
}

bool StringTables::Translate(const std::u16string& key, std::u16string& text)
{
    if (key.empty())
        return false;
    // The locale is asked before the lock is taken, which keeps that call outside gMutex.
    const std::string language = LanguageName(WLocaleSetting::GetLocale().GetUserInterfaceId());
    std::lock_guard<std::mutex> lock(gMutex);
    // With a French UI, a key found only in an en_US table still yields its English text. The
    // language test avoids searching the English tables twice.
    return Find(language, key, text) || (language != "en_US" && Find("en_US", key, text));
}

std::string StringTables::LanguageName(int16 userInterfaceId)
{
    switch (userInterfaceId)
    {
    case 0x0407:
        return "de_DE";
    case 0x040C:
        return "fr_FR";
    case 0x0410:
        return "it_IT";
    case 0x0411:
        return "ja_JP";
    case 0x0C0A:
        return "es_ES";
    default:
        return "en_US";
    }
}
} // namespace Host
