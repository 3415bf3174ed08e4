#include "Command.h"
#include "ISession.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "ui/IVeltroUIPreferences.h"
#include "ui/VeltroUIRegistrations.h"

namespace
{
// Copies the command's UI preferences onto the session workspace's.
class VTUISetPrefsCmd final : public Command
{
public:
    explicit VTUISetPrefsCmd(IPMUnknown* boss) : Command(boss) { SetTarget(kSessionWorkspaceTarget); }

protected:
    void Do() override
    {
        InterfacePtr<IVeltroUIPreferences> stored(Workspace(), IID_IVELTROUIPREFERENCES);
        InterfacePtr<IVeltroUIPreferences> values(this, IID_IVELTROUIPREFERENCES);
        if (stored && values)
            stored->CopyFrom(values);
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(Workspace(), IID_ISUBJECT);
        if (subject)
            subject->Change(kVTUISetPrefsCmdBoss, IID_IVELTROUIPREFERENCES, static_cast<ICommand*>(this));
    }
    PMString* CreateName() override { return new PMString(kVTUISetPrefsCmdNameKey, PMString::kDontTranslateDuringCall); }

private:
    static UIDRef Workspace()
    {
        ISession* session = GetExecutionContextSession();
        return session ? session->GetWorkspaceRef() : UIDRef();
    }
};
} // namespace

VTUI_REGISTER_IMPLEMENTATION(VTUISetPrefsCmd, kVTUISetPrefsCmdImpl);
