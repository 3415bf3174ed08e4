/*
 * Copies the command's own string data into the options holder of the first listed item, then
 * reports the change on the target's subject. The holder is string data under a second interface
 * ID, so the text carried and the text stored stay apart. Without an item or a holder nothing is
 * stored.
 */
#include "Command.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "model/CommandSubjects.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Stores the options text (string data) in the options holder of its first item.
class VTSetImportOptionsCmd final : public Command
{
public:
    explicit VTSetImportOptionsCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override
    {
        const UIDList* items = GetItemList();
        if (!items || items->IsEmpty())
            return;
        InterfacePtr<IStringData> holder(items->GetRef(0), IID_IVELTROOPTIONSHOLDER);
        if (!holder)
            return;
        InterfacePtr<IStringData> options(this, IID_ISTRINGDATA);
        // Without string data on the command the stored options are emptied, not kept.
        holder->Set(options ? options->Get() : PMString());
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(QueryTargetSubject(this));
        if (subject)
            subject->ModelChange(kVTSetImportOptionsCmdBoss, IID_IVELTROOPTIONSHOLDER,
                                 static_cast<ICommand*>(this), nil);
    }
    PMString* CreateName() override { return new PMString("1399cSIO", PMString::kDontTranslateDuringCall); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetImportOptionsCmd, kVTSetImportOptionsCmdImpl);
