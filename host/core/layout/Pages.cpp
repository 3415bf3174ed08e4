/*
 * Keeps the document's page order, finds the page an item sits on and lengthens a story's thread
 * to fit its text. FlowStory compares the frames needed with those present and calls
 * AddFrameOnNewPage, which comes back to AppendPage for each new page.
 */
#include "layout/Pages.h"

#include <algorithm>

#include "IDataBase.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IPMStream.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "layout/LayoutObjects.h"

namespace Host
{
UID PageListImpl::GetNthPageUID(int32 n) const
{
    return n >= 0 && static_cast<size_t>(n) < fPages.size() ? fPages[static_cast<size_t>(n)] : kInvalidUID;
}

// With pages 10, 20, 30, a list of 30, 99, 10 becomes 10, 30, 99; mode 1 drops 99, which is not in
// the page list.
void PageListImpl::SortPages(UIDList& pages, int32 mode) const
{
    UIDList sorted(pages.GetDataBase());
    for (const UID page : fPages)
        if (pages.Contains(page))
            sorted.Append(page);
    if (mode != 1)
        for (int32 i = 0; i < pages.Length(); ++i)
            if (std::find(fPages.begin(), fPages.end(), pages[i]) == fPages.end())
                sorted.Append(pages[i]);
    pages = sorted;
}

void PageListImpl::Append(UID page)
{
    PreDirty();
    fPages.push_back(page);
}

void PageListImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    XferUIDs(stream, fPages);
}

UID PageOfItemUtilsImpl::GetPageOfItem(const UIDRef& pageItem, int32) const
{
    InterfacePtr<IHierarchy> place(pageItem, IID_IHIERARCHY);
    IDataBase* database = pageItem.GetDataBase();
    if (!place || !database)
        return kInvalidUID;
    const UID placement = place->GetPlacementUID();
    InterfacePtr<IPage> page(database, placement, IID_IPAGE);
    // An item may be placed on something other than a page, such as the document itself; that
    // gives kInvalidUID.
    return page ? placement : kInvalidUID;
}

UID AppendPage(IDataBase* document)
{
    InterfacePtr<IPageList> list(document, document->GetRootUID(), IID_IPAGELIST);
    auto* impl = dynamic_cast<PageListImpl*>(list.get());
    if (!impl)
        return kInvalidUID;
    const UID page = document->NewUID(kPageBoss);
    impl->Append(page);
    return page;
}

void FlowStory(IDataBase* document, UID story)
{
    InterfacePtr<IFrameList> frames(document, story, IID_IFRAMELIST);
    InterfacePtr<IStoryContent> content(document, story, IID_ISTORYCONTENT);
    if (!frames || !content || frames->GetFrameCount() == 0)
        return;
    // The text is laid out once, as adding frames does not change its lines. If three frames are
    // needed and one exists, the loop adds two.
    const size_t needed = FramesNeeded(LayOutLines(content->GetParagraphs()).size());
    // The count is asked anew each time because AddFrameOnNewPage appends to this story's list; a
    // failed addition must end the loop, or it would never finish.
    while (static_cast<size_t>(frames->GetFrameCount()) < needed)
        if (AddFrameOnNewPage(document, story) == kInvalidUID)
            return;
}

std::vector<UID> PageItemsOnPage(IDataBase* document, UID page)
{
    std::vector<UID> items;
    for (int32 i = 0, count = document->CountUIDs(); i < count; ++i)
    {
        const UID uid = document->GetNthUID(i);
        if (document->GetClass(uid) != kTextPageItemBoss)
            continue;
        InterfacePtr<IHierarchy> place(document, uid, IID_IHIERARCHY);
        if (place && place->GetPlacementUID() == page)
            items.push_back(uid);
    }
    // Sorting makes the result independent of the order in which the database lists its UIDs.
    std::sort(items.begin(), items.end(), [](UID a, UID b) { return a.Get() < b.Get(); });
    return items;
}
} // namespace Host
