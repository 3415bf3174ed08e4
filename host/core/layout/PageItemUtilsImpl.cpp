/*
 * Finds the way between page items and text frames through the page item UID kept in each frame's
 * data. No reverse index exists, so going from items to frames scans the database.
 */
#include "layout/PageItemUtilsImpl.h"

#include "IDataBase.h"
#include "IFrame.h"
#include "ITextFrame.h"
#include "InterfacePtr.h"
#include "UIDList.h"

namespace Host
{
void PageItemUtilsImpl::GetTextFramesOfItems(const UIDList& items, int32, UIDList* frames, int32) const
{
    IDataBase* database = items.GetDataBase();
    // UIDs mean something only within their database, so a result list bound to another one is
    // left untouched.
    if (!frames || !database || (frames->GetDataBase() && frames->GetDataBase() != database))
        return;
    for (int32 i = 0; i < items.Length(); ++i)
        // The frames of an item in the order they were made, which is their thread order here.
        for (int32 n = 0, count = database->CountUIDs(); n < count; ++n)
        {
            const UID uid = database->GetNthUID(n);
            if (database->GetClass(uid) != kTextFrameBoss)
                continue;
            InterfacePtr<IFrame> frame(database, uid, IID_IFRAME);
            if (frame && frame->GetPageItemUID() == items.At(i) && !frames->Contains(uid))
                frames->Append(UIDRef(database, uid));
        }
}

IFrame* PageItemUtilsImpl::QueryFrameOfColumn(const ITextFrame* column) const
{
    // The caller owns the reference returned.
    return column ? static_cast<IFrame*>(column->QueryInterface(IID_IFRAME)) : nil;
}

UID PageItemUtilsImpl::GetPageItemOfFrame(const UIDRef& frame) const
{
    InterfacePtr<IFrame> text(frame, IID_IFRAME);
    return text ? text->GetPageItemUID() : kInvalidUID;
}
} // namespace Host
