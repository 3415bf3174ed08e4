#include "ui/VTUIFrontDialogs.h"

#include "CmdUtils.h"
#include "IApplication.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IPanelControlData.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace
{
// A widget whose dialog stays open between the steps of a flow.
constexpr WidgetID kKeepDialogOpenWidgetID{1555};
constexpr int32 kWholePanel = 9999;

bool StaysOpen(IDialog* dialog)
{
    if (dialog->GetDialogType() == IDialog::kKeptOpen)
        return true;
    InterfacePtr<IPanelControlData> panel(dialog, IID_IPANELCONTROLDATA);
    return panel && panel->FindWidget(kKeepDialogOpenWidgetID, kWholePanel);
}
} // namespace

void CloseFrontDialogs()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    InterfacePtr<IDialogMgr> dialogs(application.get(), IID_IDIALOGMGR);
    // Held so that a closed dialog's address cannot come back as another one's.
    InterfacePtr<IDialog> previous;
    while (dialogs && dialogs->IsDialogOpen())
    {
        IDialog* front = dialogs->GetFrontDialog();
        // A dialog that refused to close would be asked for ever.
        if (!front || front == previous.get() || StaysOpen(front))
            break;
        front->AddRef();
        previous = InterfacePtr<IDialog>(front);
        front->Close(nil);
        CmdUtils::ProcessScheduledCmds(0);
    }
}
