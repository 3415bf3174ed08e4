#pragma once
#include <string>

#include "HostTypes.h"
#include "UIDList.h"

class IVeltroPreferences;

// Companion PDFs: a PDF of a linked story's pages kept by the remote service beside the
// story's remote document, recorded on the story by its companion-PDF labels.

// The preferences of the document that holds the first story (its workspace's, else the
// session's), with a reference; nil for an empty list.
IVeltroPreferences* QueryStoryDocumentPreferences(const UIDList& stories);

// Exports and uploads one PDF per linked, editable story with a link, in list order, under a
// task bar; stops at the first failure (the stories before keep their PDFs and labels). The
// preferences default to the document's. A preset missing from the session's styles fails
// before any bar with kVTPDFPresetNotFoundError; a cancel gives 2; no service or no log-in
// also become the global error. An export that answers 0 but leaves no PDF counts as a failed
// upload. The PDF's URL is opened only when it is an https address.
[[nodiscard]] ErrorCode ExportCompanionPDFsWithPrefs(const UIDList& stories, const IVeltroPreferences* preferences);
// True when a story carries a companion-PDF ID, or has none and is linked and editable.
bool HasCompanionPDF(const UIDList& stories);
// Finds the story's companion PDF for opening: asks the story's service for its URL (copied to
// url when given; the caller opens it). kVTCompanionPDFNotFoundError for a story that is not
// linked or has no PDF there; kVTNoRemoteServiceError, kVTNotLoggedInError.
[[nodiscard]] ErrorCode OpenCompanionPDF(const UIDRef& story, std::string* url);
// Opens every story's companion PDF (https only); 0 when one was opened, else the first
// error (0 for an empty list).
[[nodiscard]] ErrorCode OpenCompanionPDFs(const UIDList& stories);
// Schedules the export command for the stories with a copy of the preferences; 0 without a
// command for an empty list.
[[nodiscard]] ErrorCode ScheduleCompanionPDFExport(const UIDList& stories, const IVeltroPreferences* preferences);
// The same for the stories of the links whose object was modified here (the link's
// object-modification state 1; whether its stamp is current does not count) and that are
// linked and not locked, in list order.
[[nodiscard]] ErrorCode ScheduleCompanionPDFExportForLinks(const UIDList& links, const IVeltroPreferences* preferences);
