/*
 * Finds a font by PostScript name among the fonts used in a document's stories. The lookup walks
 * the UIDs of the database, picks the objects that have story content and searches their runs,
 * table cells included, up to the first match. The result is a small reference-counted object
 * carrying the platform name.
 */
#include "text/FontLookupImpl.h"

#include <atomic>
#include <string>

#include "IDataBase.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "icml/FontNames.h"

namespace Host
{
namespace
{
// A found font: owned by its references.
class FoundFont final : public IFontInfo
{
public:
    explicit FoundFont(PMString platformName) : fPlatformName(std::move(platformName)) {}
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    void AddRef() const override { fReferences.fetch_add(1); }
    void Release() const override
    {
        // fetch_sub returns the count before the decrease, so 1 means this was the last reference.
        if (fReferences.fetch_sub(1) == 1)
            delete this;
    }
    PMString GetPlatformName(int32) const override { return fPlatformName; }

private:
    // Private, so that outside code cannot delete the object past its reference count.
    ~FoundFont() = default;
    mutable std::atomic<int32> fReferences{1};
    PMString fPlatformName;
};

// The platform name of the first run whose font has the PostScript name, or false.
bool FindIn(const std::vector<StoryParagraph>& paragraphs, const std::string& postScript,
            std::string& platform)
{
    for (const StoryParagraph& paragraph : paragraphs)
    {
        for (const StoryRun& run : paragraph.runs)
        {
            const std::string family = run.font.GetUTF8String(), style = run.fontStyle.GetUTF8String();
            // Runs hold family and style, so the PostScript name is derived for each run and
            // compared exactly, case included. Runs without a family are passed over.
            if (!family.empty() && PostScriptNameOf(family, style) == postScript)
            {
                platform = PlatformNameOf(family, style);
                return true;
            }
        }
        // A cell holds paragraphs as a story does, so the recursion also reaches tables within
        // tables.
        if (paragraph.table)
            for (const std::vector<StoryParagraph>& cell : paragraph.table->cells)
                if (FindIn(cell, postScript, platform))
                    return true;
    }
    return false;
}
} // namespace

IFontInfo* FontLookupImpl::QueryFontByPostScriptName(const PMString& postScriptName, int32, int32, double,
                                                     int32) const
{
    const std::string wanted = postScriptName.GetUTF8String();
    IDataBase* database = ::GetDataBase(this);
    if (wanted.empty() || !database)
        return nil;
    std::string platform;
    for (int32 i = 0, count = database->CountUIDs(); i < count; ++i)
    {
        InterfacePtr<IStoryContent> content(database, database->GetNthUID(i), IID_ISTORYCONTENT);
        // The first match in UID index order wins. Its one initial reference passes to the caller.
        if (content && FindIn(content->GetParagraphs(), wanted, platform))
            return new FoundFont(PMString(platform.c_str()));
    }
    return nil;
}
} // namespace Host
