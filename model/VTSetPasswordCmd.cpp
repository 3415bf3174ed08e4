/*
 * Changes stored passwords through the session manager. Do chooses by the key: a valid service
 * with a non-empty account sets one password, anything less clears the accounts. The constructor
 * sets the session workspace as target, and DoNotify sends the same change for either choice.
 */
#include "Command.h"
#include "IBoolData.h"
#include "IWideStringData.h"
#include "InterfacePtr.h"
#include "model/CommandSubjects.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUserData.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Stores the password of its key (user data), or, without a complete key, clears the accounts
// (bool data: remove the rows, else only the passwords).
class VTSetPasswordCmd final : public Command
{
public:
    explicit VTSetPasswordCmd(IPMUnknown* boss) : Command(boss)
    {
        SetUndoability(kAutoUndo);
        SetTarget(kSessionWorkspaceTarget);
    }

protected:
    void Do() override
    {
        InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
        if (!sessions)
            return;
        InterfacePtr<IVeltroUserData> key(this, IID_IVELTROUSERDATA);
        // Both halves are needed: service 0x139902 with an empty account is not an error but goes
        // on to ClearAccounts, so a caller must fill in the account to change a single password.
        if (key && key->GetServiceID().IsValid() && !key->GetAccount().IsEmpty())
        {
            InterfacePtr<IWideStringData> password(this, IID_IWIDESTRINGDATA);
            // Without wide-string data an empty password is passed on.
            sessions->SetPassword(key->GetServiceID(), key->GetAccount(),
                                  password ? password->Get() : WideString());
            return;
        }
        // Missing bool data counts as false.
        InterfacePtr<IBoolData> removeRows(this, IID_IBOOLDATA);
        sessions->ClearAccounts(removeRows && removeRows->Get());
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(QuerySessionWorkspaceSubject());
        if (subject)
            subject->ModelChange(kVTSetPasswordCmdBoss, IID_IVELTROSESSIONMANAGER,
                                 static_cast<ICommand*>(this), nil);
    }
    PMString* CreateName() override { return new PMString("1399cPwd", PMString::kDontTranslateDuringCall); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetPasswordCmd, kVTSetPasswordCmdImpl);
