#pragma once
#include <string>

#include "HostTypes.h"
#include "PMString.h"
#include "UIDRef.h"
#include "foundation/CountedBlock.h"

class IDataBase;
class IDocument;
class IVeltroPreferences;
class IVeltroRemoteService;
class URI;

// The steps that updating a remote document and exporting a story as a new one share.

// Since when a workflow runs: a later bar shows at once exactly when more than 3000 ms passed.
class WorkflowClock
{
public:
    WorkflowClock();
    bool16 Late() const;

private:
    uint64 fStart;
};

// The session's preferences exist and allow uploads.
bool UploadsAllowed();
// The document of the database (its root's document interface), with a reference; nil for none.
IDocument* QueryDocumentOf(IDataBase* database);
// The story's ICML, exported and rewritten for the back end, into icml (nil on failure): 0,
// 2 for a cancel at the bar, or the export's error.
[[nodiscard]] ErrorCode ExportStoryBytes(const UIDRef& story, CountedBlockPtr& icml);
// The export phase under its two bars: a task bar (title, 1 task, shown at once when
// showTitleBar, cancellable) with the task text, inside it "1399PP" with the service's name.
// A failure is reported for the service ("1399CF", the URI, the export's code as the
// status): its code.
[[nodiscard]] ErrorCode ExportPhase(IVeltroRemoteService& service, const UIDRef& story, const PMString& title,
                                    const PMString& task, const PMString& serviceName, bool16 showTitleBar,
                                    const URI& uri, CountedBlockPtr& icml);
// The story's options for an upload: the stored ones (the options script still runs, without
// its dialog unless the UI flags are 2) unless the dialog ran or nothing was stored; then the
// script's. False (with the global error 2) when the script did not run or failed.
bool UploadOptions(std::string& options, std::string& docInfo, std::string stored, bool hadStored,
                   const PMString& serviceName, IDocument* document, const UIDRef& story, int32 uiFlags);
// When the document workspace's preferences ask for a PDF after uploads, schedules the
// companion-PDF export of the story with them.
void ScheduleCompanionPDFAfterUpload(const UIDRef& story);
// The service's name, translated.
PMString TranslatedName(const PMString& name);
