/*
 * Passes a log-in or log-out to the session manager. Do first decides by the key between one
 * account's session and the sweep over unremembered ones, then gathers the values from the
 * command's data interfaces, with an empty or zero value for each missing one. The constructor
 * sets the session workspace as target, whose subject DoNotify uses in both cases.
 */
#include "Command.h"
#include "IIntData.h"
#include "IStringData.h"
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
// Stores a log-in or log-out of its key (user data): session ID (string data), password
// (wide-string data), remember (integer data). Without a complete key, forgets the sessions that
// are not remembered.
class VTSetSessionIDCmd final : public Command
{
public:
    explicit VTSetSessionIDCmd(IPMUnknown* boss) : Command(boss)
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
        // A service without an account counts as no key, so it starts the sweep instead of
        // failing.
        if (!key || !key->GetServiceID().IsValid() || key->GetAccount().IsEmpty())
        {
            sessions->ForgetUnremembered();
            return;
        }
        InterfacePtr<IWideStringData> password(this, IID_IWIDESTRINGDATA);
        InterfacePtr<IStringData> sessionText(this, IID_ISTRINGDATA);
        InterfacePtr<IIntData> remember(this, IID_IINTDATA);
        WideString sessionID;
        // The length is in UTF-16 units, not characters: a letter and one character outside the
        // basic plane make 3. Without string data the ID stays empty and SetSession is still
        // called.
        if (sessionText)
            sessionID.SetUTF16(sessionText->Get().GrabUTF16Buffer(),
                               static_cast<size_t>(sessionText->Get().NumUTF16TextChars()));
        // The remember number goes on unchanged; its reading is left to the session manager.
        sessions->SetSession(key->GetServiceID(), key->GetAccount(),
                             password ? password->Get() : WideString(), sessionID,
                             remember ? remember->Get() : 0);
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(QuerySessionWorkspaceSubject());
        if (subject)
            subject->ModelChange(kVTSetSessionIDCmdBoss, IID_IVELTROSESSIONMANAGER,
                                 static_cast<ICommand*>(this), nil);
    }
    PMString* CreateName() override { return new PMString("1399cSID", PMString::kDontTranslateDuringCall); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetSessionIDCmd, kVTSetSessionIDCmdImpl);
