/*
 * Stores the objects that place a story: its frame list, the frames with their story, page item
 * and next frame, the parent and placement of items, and adornment classes. Their ReadWrite
 * methods share XferUIDs, and their setters call PreDirty before changing a field.
 * AddFrameOnNewPage ties the objects together, creating a page item and frame, placing them and
 * linking the frame into the thread.
 */
#include "layout/LayoutObjects.h"

#include "IDataBase.h"
#include "IPMStream.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "layout/Pages.h"

namespace Host
{
// The stream holds the count, then that many UIDs. Reading fills a separate vector, so a negative
// count or a stream that goes bad leaves the caller's list as it was.
void XferUIDs(IPMStream* stream, std::vector<UID>& uids)
{
    int32 count = static_cast<int32>(uids.size());
    stream->XferInt32(count);
    if (!stream->IsReading())
    {
        for (UID& uid : uids)
            stream->XferReference(uid);
        return;
    }
    std::vector<UID> read;
    // The state is tested each time round so that a wrong, huge count stops at the first failed
    // read.
    for (int32 i = 0; i < count && stream->GetStreamState() == IPMStream::kStreamStateGood; ++i)
    {
        UID uid;
        stream->XferReference(uid);
        read.push_back(uid);
    }
    if (count >= 0 && stream->GetStreamState() == IPMStream::kStreamStateGood)
        uids = std::move(read);
}

UID FrameListImpl::GetNthFrameUID(int32 n) const
{
    return n >= 0 && static_cast<size_t>(n) < fFrames.size() ? fFrames[static_cast<size_t>(n)] : kInvalidUID;
}

void FrameListImpl::Append(UID frame)
{
    PreDirty();
    fFrames.push_back(frame);
}

void FrameListImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    XferUIDs(stream, fFrames);
}

ITextModel* FrameImpl::QueryTextModel() const
{
    IDataBase* database = ::GetDataBase(this);
    // A story UID that is unset or no longer valid gives nil rather than a lookup.
    if (!database || fStory == kInvalidUID || !database->IsValidUID(fStory))
        return nil;
    InterfacePtr<ITextModel> model(database, fStory, IID_ITEXTMODEL);
    // Hands the reference over to the caller, who must release it.
    return model.forget();
}

void FrameImpl::Set(UID story, UID pageItem, UID next)
{
    PreDirty();
    fStory = story;
    fPageItem = pageItem;
    fNext = next;
}

void FrameImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // The order here is the stored order, and reading takes the values back by the same positions.
    // After a failed read the list still holds the present values, so the fields do not change.
    std::vector<UID> uids = {fStory, fPageItem, fNext};
    XferUIDs(stream, uids);
    if (uids.size() == 3)
        fStory = uids[0], fPageItem = uids[1], fNext = uids[2];
}

void HierarchyImpl::Set(UID parent, UID placement)
{
    PreDirty();
    fParent = parent;
    fPlacement = placement;
}

void HierarchyImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    std::vector<UID> uids = {fParent, fPlacement};
    XferUIDs(stream, uids);
    if (uids.size() == 2)
        fParent = uids[0], fPlacement = uids[1];
}

bool16 AdornmentListImpl::HasAdornment(ClassID adornment, int32 mask) const
{
    // The mask is only tested for zero; any other value gives the same answer.
    return mask != 0 && fClasses.count(adornment.Get()) ? kTrue : kFalse;
}

std::vector<ClassID> AdornmentListImpl::GetAdornments() const
{
    std::vector<ClassID> classes;
    for (const uint32 id : fClasses)
        classes.emplace_back(id);
    return classes;
}

void AdornmentListImpl::Add(ClassID adornment)
{
    PreDirty();
    fClasses.insert(adornment.Get());
}

void AdornmentListImpl::Remove(ClassID adornment)
{
    PreDirty();
    fClasses.erase(adornment.Get());
}

void AdornmentListImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // Class IDs travel as UIDs so that XferUIDs can carry them. When reading fails, this list
    // still holds the present classes and the set is rebuilt unchanged.
    std::vector<UID> classes;
    for (const uint32 id : fClasses)
        classes.emplace_back(id);
    XferUIDs(stream, classes);
    if (!stream->IsReading())
        return;
    fClasses.clear();
    for (const UID id : classes)
        fClasses.insert(id.Get());
}

void AdornmentCmd::Do()
{
    InterfacePtr<IClassIDData> adornment(this, UseDefaultIID());
    const UIDList* items = GetItemList();
    if (!adornment || !items)
        return;
    for (int32 i = 0; i < items->Length(); ++i)
    {
        InterfacePtr<IAdornmentList> list(items->GetRef(i), UseDefaultIID());
        auto* impl = dynamic_cast<AdornmentListImpl*>(list.get());
        // Items without an adornment list are passed over, and the rest of the list is still
        // handled.
        if (!impl)
            continue;
        if (fAdd)
            impl->Add(adornment->GetClassID());
        else
            impl->Remove(adornment->GetClassID());
    }
}

// Appends to the thread's end: with frames A and B, the new frame C gets no next frame, B's next
// becomes C, and the list reads A, B, C.
UID AddFrameOnNewPage(IDataBase* document, UID story)
{
    InterfacePtr<IFrameList> frames(document, story, IID_IFRAMELIST);
    auto* framesImpl = dynamic_cast<FrameListImpl*>(frames.get());
    if (!framesImpl)
        return kInvalidUID;
    const int32 count = framesImpl->GetFrameCount();
    InterfacePtr<IFrame> last(document, count > 0 ? framesImpl->GetNthFrameUID(count - 1) : kInvalidUID, IID_IFRAME);
    auto* lastImpl = dynamic_cast<FrameImpl*>(last.get());
    const UID pageItem = document->NewUID(kTextPageItemBoss);
    const UID frame = document->NewUID(kTextFrameBoss);
    InterfacePtr<IHierarchy> itemPlace(document, pageItem, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> framePlace(document, frame, IID_IHIERARCHY);
    InterfacePtr<IFrame> frameData(document, frame, IID_IFRAME);
    auto* itemImpl = dynamic_cast<HierarchyImpl*>(itemPlace.get());
    auto* frameImpl = dynamic_cast<HierarchyImpl*>(framePlace.get());
    auto* frameDataImpl = dynamic_cast<FrameImpl*>(frameData.get());
    // Tested before AppendPage, so a failure here does not lengthen the page list.
    if (!itemImpl || !frameImpl || !frameDataImpl)
        return kInvalidUID;
    // A document without a page list places on the document itself.
    const UID page = AppendPage(document);
    const UID placement = page != kInvalidUID ? page : document->GetRootUID();
    // The page item has the page as both parent and placement; the frame has the item as parent
    // but the same placement, so either leads directly to the page.
    itemImpl->Set(placement, placement);
    frameImpl->Set(pageItem, placement);
    frameDataImpl->Set(story, pageItem, kInvalidUID);
    // Set replaces all three fields, so the old last frame's story and page item are passed back
    // in and only its next frame changes.
    if (lastImpl)
        lastImpl->Set(lastImpl->GetTextModelUID(), lastImpl->GetPageItemUID(), frame);
    framesImpl->Append(frame);
    return frame;
}

void PlaceStoryInNewFrame(IDataBase* document, UID story)
{
    static_cast<void>(AddFrameOnNewPage(document, story));
}
} // namespace Host
