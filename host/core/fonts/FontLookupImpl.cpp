/*
 * Answers PostScript font names with font objects whose platform names come from a text list. The
 * first query reads the list and ParseFontsList turns it into a map; later queries use that map
 * alone and never open the file again. Each hit makes a new ListedFont holding copies of both
 * names, so a font does not depend on the lookup that made it.
 */
#include "fonts/FontLookupImpl.h"

#include <atomic>

#include "HostRuntime.h"
#include "files/RegularFile.h"

namespace Host
{
namespace
{
constexpr size_t kLargestFontsList = 1 << 20;
constexpr std::string_view kIDPrefix = "$ID/";

// Not on a boss: a font lives as long as its references.
class ListedFont final : public IPMFont
{
public:
    ListedFont(const std::string& postScriptName, const std::string& platformName)
        : fPostScriptName(postScriptName), fPlatformName(platformName)
    {
    }
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    void AddRef() const override { ++fReferences; }
    // The count starts at one for whoever created the font, so that holder's Release balances no
    // AddRef. The atomic decrement lets just one caller see zero and delete.
    void Release() const override
    {
        if (--fReferences == 0)
            delete this;
    }
    PMString GetFontName(int32 kind) const override
    {
        // A kind other than the two below leaves the name empty.
        PMString name;
        if (kind == kPlatformName)
            name.SetUTF8(fPlatformName.data(), fPlatformName.size());
        else if (kind == kPostScriptName)
            name.SetUTF8(fPostScriptName.data(), fPostScriptName.size());
        name.SetTranslatable(kFalse);
        return name;
    }

private:
    // Private, so a font can only be destroyed through Release.
    ~ListedFont() = default;

    std::string fPostScriptName;
    std::string fPlatformName;
    mutable std::atomic<int32> fReferences{1};
};
} // namespace

std::map<std::string, std::string> ParseFontsList(const std::string& text)
{
    std::map<std::string, std::string> fonts;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        // The first tab splits the line, so further tabs stay in the platform name. When a
        // PostScript name occurs twice, emplace keeps the first entry.
        fonts.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return fonts;
}

FontLookupImpl::FontLookupImpl(IPMUnknown* boss) : CPMUnknown<IFontLookup>(boss) {}

void FontLookupImpl::ReadFontsList() const
{
    // Set before anything can fail, so a missing or unreadable list is tried and reported once,
    // not at each lookup.
    fRead = true;
    Runtime* runtime = Runtime::Current();
    if (!runtime || runtime->Options().fontsFile.IsEmpty())
        return;
    const std::string& path = runtime->Options().fontsFile.GetUTF8Path();
    std::string text;
    std::string problem;
    if (RegularFile::ReadWhole(path, kLargestFontsList, text, problem) != RegularFile::Status::kOpen)
    {
        runtime->Report("The fonts list cannot be read: " + problem);
        return;
    }
    fPlatformNames = ParseFontsList(text);
}

IPMFont* FontLookupImpl::QueryFontByPostScriptName(const PMString& name, int32, int32, double, int32) const
{
    if (!fRead)
        ReadFontsList();
    std::string key = name.GetUTF8String();
    // A key shorter than the prefix simply does not match. One prefix is removed: "$ID/Abc" is
    // looked up as "Abc".
    if (key.compare(0, kIDPrefix.size(), kIDPrefix) == 0)
        key.erase(0, kIDPrefix.size());
    const auto found = fPlatformNames.find(key);
    return found == fPlatformNames.end() ? nil : new ListedFont(found->first, found->second);
}
} // namespace Host
