/*
 * Holds the steps for sending a story back to its remote service: the upload permission, the
 * options script, the export with its progress bars, and the companion PDF afterwards. ExportPhase
 * wraps ExportStoryBytes with progress and failure reporting, while ExportStoryBytes alone only
 * returns its code. The story's document is found through its database.
 */
#include "workflows/SendBackSteps.h"

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "ProgressBars.h"
#include "StringUtils.h"
#include "URI.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroPreferences.h"
#include "model/VeltroID.h"
#include "platform/Clock.h"
#include "UIDList.h"
#include "workflows/ArICMLXferBytesWithProgress.h"
#include "workflows/CompanionPDFs.h"
#include "workflows/ImportOptions.h"
#include "workflows/ServiceErrorReport.h"

namespace
{
constexpr uint64 kShowAtOnceAfter = 3000;
}

WorkflowClock::WorkflowClock() : fStart(Platform::GetTickCount64()) {}

// The limit itself is not late: 3000 ms after construction gives false and 3001 gives true. The
// subtraction is unsigned, and the start is fixed once in the constructor.
bool16 WorkflowClock::Late() const { return Platform::GetTickCount64() - fStart > kShowAtOnceAfter ? kTrue : kFalse; }

bool UploadsAllowed()
{
    InterfacePtr<IVeltroPreferences> preferences(QuerySessionPreferences<IVeltroPreferences>());
    return preferences && preferences->GetAllowUpload();
}

IDocument* QueryDocumentOf(IDataBase* database)
{
    if (!database)
        return nil;
    // forget gives the pointer's reference to the caller, who must release it, as the InterfacePtr
    // in ScheduleCompanionPDFAfterUpload does.
    return InterfacePtr<IDocument>(database, database->GetRootUID(), IID_IDOCUMENT).forget();
}

ErrorCode ExportPhase(IVeltroRemoteService& service, const UIDRef& story, const PMString& title, const PMString& task,
                      const PMString& serviceName, bool16 showTitleBar, const URI& uri, CountedBlockPtr& icml)
{
    // Two nested bars, the outer for the whole task and the inner for the export. Both live until
    // the function returns, so they are still there while a failure is reported.
    TaskProgressBar outer(title, 1, showTitleBar, kTrue);
    outer.DoTask(task);
    PMString exporting("1399PP", PMString::kTranslateDuringCall);
    StringUtils::ReplaceStringParameters(&exporting, serviceName);
    exporting.SetTranslatable(kFalse);
    TaskProgressBar inner(exporting, 1, kFalse, kTrue);
    inner.DoTask(PMString());
    const ErrorCode result = ExportStoryBytes(story, icml);
    if (result == kSuccess)
        return kSuccess;
    RLRemoteServiceStatus status;
    // Only the code is filled in; the status message stays as constructed.
    status.code = result;
    return ReportServiceFailure(&service, result, PMString("1399CF"), uri, status);
}

bool UploadOptions(std::string& options, std::string& docInfo, std::string stored, bool hadStored,
                   const PMString& serviceName, IDocument* document, const UIDRef& story, int32 uiFlags)
{
    InterfacePtr<IPMUnknown> storyObject(story, IID_ITEXTMODEL);
    docInfo.clear();
    // stored is a by-value copy that the script may rewrite, so the caller's own string is
    // unaffected even when the run fails.
    const bool ran = RunOptionsScript(stored, docInfo, uiFlags == 2 ? "getExportDialogSelection" : "getDefaultSettings",
                                      "gdocs", serviceName, document, storyObject.get(), -1);
    if (!ran)
    {
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
        return false;
    }
    // Otherwise options is not written at all: with uiFlags 0 and stored options present, the
    // caller keeps what it passed in and gains only docInfo.
    if (uiFlags == 2 || !hadStored)
        options = stored;
    return true;
}

void ScheduleCompanionPDFAfterUpload(const UIDRef& story)
{
    InterfacePtr<IDocument> document(QueryDocumentOf(story.GetDataBase()));
    // The PDF choice is read from the document's workspace, unlike the upload permission, which
    // comes from the session. A missing document gives an empty reference and ends in the return
    // below.
    InterfacePtr<IVeltroPreferences> preferences(document ? document->GetDocWorkSpace() : UIDRef(),
                                                 IID_IVELTROPREFERENCES);
    if (!preferences || !preferences->GetPDFAfterUpload())
        return;
    static_cast<void>(ScheduleCompanionPDFExport(UIDList(story), preferences));
}

ErrorCode ExportStoryBytes(const UIDRef& story, CountedBlockPtr& icml)
{
    // Emptied first, so a failed export never leaves an earlier block in the slot.
    icml.reset();
    ArICMLXferBytesWithProgress bytes(story);
    const ErrorCode result = bytes.ExportStory(story);
    // The block is released to the caller's slot because the exporting object goes away on return.
    if (result == kSuccess)
        icml.reset(bytes.ReleaseBlock());
    return result;
}

PMString TranslatedName(const PMString& name)
{
    // Translation changes the string in place, so a copy is made to keep the caller's name as it
    // was.
    PMString translated(name);
    translated.Translate();
    return translated;
}
