#pragma once
#include "CPMUnknown.h"
#include "IPageItemUtils.h"

namespace Host
{
// kPageItemUtilsImpl (utilities 650): a page item shows the text frames whose frame data names
// it; a frame's one column is the frame itself, and its page item the one its data names.
class PageItemUtilsImpl final : public CPMUnknown<IPageItemUtils>
{
public:
    explicit PageItemUtilsImpl(IPMUnknown* boss) : CPMUnknown<IPageItemUtils>(boss) {}

    void GetTextFramesOfItems(const UIDList& items, int32 reserved, UIDList* frames,
                              int32 reserved2) const override;
    IFrame* QueryFrameOfColumn(const ITextFrame* column) const override;
    UID GetPageItemOfFrame(const UIDRef& frame) const override;
};
} // namespace Host
