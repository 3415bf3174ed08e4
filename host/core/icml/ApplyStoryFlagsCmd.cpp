/*
 * Notes zero, one or two changes on the text model of each listed story, one for each of the
 * command's two flags that is set.
 */
#include "icml/ApplyStoryFlagsCmd.h"

#include "IBoolData.h"
#include "InterfacePtr.h"
#include "text/TextModelImpl.h"

namespace Host
{
void ApplyStoryFlagsCmd::Do()
{
    InterfacePtr<IBoolData> first(this, IID_ISTORYFLAGS);
    InterfacePtr<IBoolData> second(this, IID_ISTORYFLAGS2);
    const int flags = (first && first->Get() ? 1 : 0) + (second && second->Get() ? 1 : 0);
    const UIDList& items = *GetItemList();
    for (int32 i = 0; i < items.Length(); ++i)
    {
        InterfacePtr<ITextModel> text(items.GetRef(i), IID_ITEXTMODEL);
        // The cast relies on TextModelImpl being the class behind IID_ITEXTMODEL.
        for (int n = 0; text && n < flags; ++n)
            static_cast<TextModelImpl*>(text.get())->NoteChange(TextModelImpl::kOtherChange);
    }
}
} // namespace Host
