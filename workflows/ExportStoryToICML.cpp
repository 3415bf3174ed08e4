/*
 * Changes the document for the length of one ICML export and then takes those changes back.
 * Preparation, export and abort follow one another in ExportStoryToICML, and the export's outcome
 * is kept in a variable instead of being returned at once, so that alerts and document are put
 * back after a failure too. Only then is a stop by the user told apart from other results.
 */
#include "workflows/ExportStoryToICML.h"

#include <exception>

#include "CAlert.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IApplication.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "ICommandSequence.h"
#include "IICMLExportUtils.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "ITrackChangesData.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "foundation/DebugPrint.h"
#include "workflows/ExportDestinations.h"
#include "workflows/FrameThreadsShownState.h"
#include "workflows/PendingErrorAside.h"
#include "workflows/StoryExportPreparation.h"

namespace
{
// Runs the command on the single story and passes the accept flag on to it. The caller ignores the
// result.
ErrorCode AcceptTrackedChanges(const UIDRef& story, bool16 accept)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kAcceptTrackedChangesCmdBoss));
    InterfacePtr<ITrackChangesData> data(command, UseDefaultIID());
    if (!command || !data)
        return kCommandNotCreatedError;
    command->SetItemList(UIDList(story));
    data->SetAccept(accept);
    return CmdUtils::ProcessCommand(command);
}

// Everything here is taken back by the sequence's abort; failures only make the ICML less fit.
void PrepareInsideSequence(const UIDRef& story, bool16 accept)
{
    static_cast<void>(ApplyStoryFlagsCommand(story, kTrue, kFalse));
    static_cast<void>(AcceptTrackedChanges(story, accept));
    MakeDestinationNamesUnique(story.GetDataBase());
    PruneHyperlinkDestinations(story);
    // An error left by one of these steps would still be pending when the export begins.
    ErrorUtils::PMClearGlobalError();
}

bool UserCancelled()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    InterfacePtr<IProgressBarManager> bars(application, IID_IPROGRESSBARMANAGER);
    // The number of bars is tested first, so the manager is asked about a cancel only while a bar
    // is up.
    return bars && bars->CountBars() > 0 && bars->WasCancelled(kFalse) != 0;
}
} // namespace

ErrorCode ApplyStoryFlagsCommand(const UIDRef& story, bool16 first, bool16 second)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kApplyStoryFlagsCmdBoss));
    if (!command)
        return kCommandNotCreatedError;
    command->SetItemList(UIDList(story));
    // A false argument is not written, which leaves the command's own default. With kTrue, kFalse
    // only IID_ISTORYFLAGS is set. If a flag interface is absent the command still runs.
    if (second)
        if (InterfacePtr<IBoolData> flag(command, IID_ISTORYFLAGS2); flag)
            flag->Set(kTrue);
    if (first)
        if (InterfacePtr<IBoolData> flag(command, IID_ISTORYFLAGS); flag)
            flag->Set(kTrue);
    return CmdUtils::ProcessCommand(command);
}

ErrorCode ExportStoryToICML(const UIDRef& story, IPMStream* stream, bool16 accept)
{
    // Needs to be a named local: it holds the setting until the function returns, which is after
    // the abort.
    const FrameThreadsShownState threadsHidden(story.GetDataBase(), kFalse);
    // Done before the sequence begins, so the abort does not take this preparation back.
    PrepareStoryForExport(story);
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    // Without a sequence nothing could undo the preparation, so it is skipped and the story is
    // exported as it is.
    if (sequence)
    {
        sequence->SetName(PMString("Accept All"));
        PrepareInsideSequence(story, accept);
    }
    // The former state is saved, so a caller that had already turned alerts off finds them still
    // off.
    const bool16 showAlerts = CAlert::GetShowAlerts();
    CAlert::SetShowAlerts(kFalse);
    ErrorCode result = kFailure;
    try
    {
        Utils<IICMLExportUtils> exporter;
        if (exporter)
            result = exporter->ExportToStream(stream, UIDList(story));
    }
    catch (const std::exception&)
    {
        // The exception ends here and becomes a code, so the restoring and the abort below still
        // run.
        DebugPrint("Caught InDesign exception during ICML export.");
        result = kICMLHostExceptionError;
    }
    CAlert::SetShowAlerts(showAlerts);
    if (sequence)
    {
        // A pending error from the export would stop the abort's own work.
        WithPendingErrorSetAside([sequence] { CmdUtils::AbortCommandSequence(sequence); });
    }
    // Both tests are needed: an export that stopped with no cancelled bar keeps its own code and
    // its global error.
    if (result == kICMLExportStoppedError && UserCancelled())
    {
        ErrorUtils::PMClearGlobalError();
        result = kCancel;
    }
    return result;
}
