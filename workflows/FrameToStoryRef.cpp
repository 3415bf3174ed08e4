/*
 * Replaces a reference to a text column by one to its frame's story, going from column to frame to
 * text model UID; a failed lookup leaves the reference unchanged.
 */
#include "workflows/FrameToStoryRef.h"

#include "IFrame.h"
#include "IPageItemUtils.h"
#include "ITextFrame.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

void FrameToStoryRef(UIDRef& ref)
{
    if (ref.IsNull())
        return;
    InterfacePtr<ITextFrame> column(ref, IID_ITEXTFRAME);
    if (!column)
        return;
    InterfacePtr<IPageItemUtils> pageItems(static_cast<IPageItemUtils*>(UtilsBoss::QueryUtils(IID_IPAGEITEMUTILS)));
    InterfacePtr<IFrame> frame(pageItems ? pageItems->QueryFrameOfColumn(column.get()) : nil);
    if (frame)
        ref = UIDRef(ref.GetDataBase(), frame->GetTextModelUID());
}
