/*
 * Moves a whole set of preferences in one step. The caller fills the preferences on the command,
 * Do hands them to the stored object's CopyFrom, and DoNotify reports the change on the target's
 * subject.
 */
#include "Command.h"
#include "ErrorUtils.h"
#include "InterfacePtr.h"
#include "model/CommandSubjects.h"
#include "model/IVeltroPreferences.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Copies the command's preferences onto those of its first item (the session workspace or a
// document workspace).
class VTSetPreferencesCmd final : public Command
{
public:
    explicit VTSetPreferencesCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override
    {
        const UIDList* items = GetItemList();
        // An empty item list gives a null UIDRef, hence a null pointer, so the one check below
        // covers a missing item and a missing interface.
        InterfacePtr<IVeltroPreferences> stored(items && !items->IsEmpty() ? items->GetRef(0) : UIDRef(),
                                                IID_IVELTROPREFERENCES);
        InterfacePtr<IVeltroPreferences> values(this, IID_IVELTROPREFERENCES);
        if (!stored || !values)
        {
            // The global error code tells the host that the command failed.
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        stored->CopyFrom(values);
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(QueryTargetSubject(this));
        if (subject)
            subject->Change(kVTSetPreferencesCmdBoss, IID_IVELTROPREFERENCES, static_cast<ICommand*>(this));
    }
    PMString* CreateName() override
    {
        return new PMString("1399cSetPref", PMString::kDontTranslateDuringCall);
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetPreferencesCmd, kVTSetPreferencesCmdImpl);
