#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "ILinkResourceStateUpdateData.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Carries a link resource's new values into the host's Links machinery through the host's own
// state-update command; a URI change is followed by a second command for what else changed.
// Without state-update data it fails (1) and processes nothing.
class VTLinkResourceStateUpdateCmd final : public Command
{
public:
    explicit VTLinkResourceStateUpdateCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        InterfacePtr<ILinkResourceStateUpdateData> data(this, UseDefaultIID());
        if (!data)
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        ErrorCode result = ProcessHostUpdate(data->Get());
        if (data->Get().changeKind == 1 && result == kSuccess)
        {
            ILinkResourceStateUpdateData::Values second = data->Get();
            second.changeKind = 2;
            second.further[1] = 0;
            result = ProcessHostUpdate(second);
        }
        // Re-marking the links of multi-part resources comes with the link-status processor.
        static_cast<void>(result);
    }
    PMString* CreateName() override { return new PMString("Update Veltro Link Resource Status"); }
    void SetUpTarget() override
    {
        InterfacePtr<ILinkResourceStateUpdateData> data(this, UseDefaultIID());
        if (data && data->Get().database)
            SetTarget(data->Get().database);
    }

private:
    static ErrorCode ProcessHostUpdate(const ILinkResourceStateUpdateData::Values& values)
    {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
        InterfacePtr<ILinkResourceStateUpdateData> data(command, UseDefaultIID());
        if (!command || !data)
            return kFailure;
        data->Set(values);
        return CmdUtils::ProcessCommand(command.get());
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTLinkResourceStateUpdateCmd, kVTLinkResourceStateUpdateCmdImpl);
