#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IPage.h"
#include "IPageItemUtils.h"
#include "IPageList.h"
#include "IPageOfItemUtils.h"
#include "layout/StoryLayout.h"

class IPMStream;

// A document's pages, and where the page items that show stories sit on them. A placed story
// begins on a page of its own, and its thread grows by a frame on a new page whenever its
// text fills the frames it has.
namespace Host
{
// kPageImpl (on a page).
class PageImpl final : public CPMUnknown<IPage>
{
public:
    explicit PageImpl(IPMUnknown* boss) : CPMUnknown<IPage>(boss) {}
    double GetWidth() const override { return kPageWidth; }
    double GetHeight() const override { return kPageHeight; }
};

// kPageListImpl (on the document). Persistent: the page UIDs in page order.
class PageListImpl final : public CPMUnknown<IPageList>
{
public:
    explicit PageListImpl(IPMUnknown* boss) : CPMUnknown<IPageList>(boss) {}
    int32 GetPageCount() const override { return static_cast<int32>(fPages.size()); }
    UID GetNthPageUID(int32 n) const override;
    void SortPages(UIDList& pages, int32 mode) const override;
    void Append(UID page);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    std::vector<UID> fPages;
};

// kPageOfItemUtilsImpl (2098 on the utilities object).
class PageOfItemUtilsImpl final : public CPMUnknown<IPageOfItemUtils>
{
public:
    explicit PageOfItemUtilsImpl(IPMUnknown* boss) : CPMUnknown<IPageOfItemUtils>(boss) {}
    UID GetPageOfItem(const UIDRef& pageItem, int32 reserved) const override;
};

// A new page at the end of the document's page list; 0 when the document has none.
UID AppendPage(IDataBase* document);
// Adds frames, each on a new page, to the story's thread until its text fits; never removes
// one. A story without frames is left alone (it is not placed).
void FlowStory(IDataBase* document, UID story);
// The page items of the document placed on that page, in UID order.
std::vector<UID> PageItemsOnPage(IDataBase* document, UID page);
} // namespace Host
