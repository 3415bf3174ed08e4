#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "IDFile.h"
#include "IScriptArgs.h"
#include "ScriptData.h"
#include "URI.h"
#include "WideString.h"

class IVeltroRemoteService;

// The back end's dialog scripts run through the host's scripting: the document dialog of
// "place" (and later "relink"), with its named arguments, results and return list.

// A flag result: not empty and "1", "yes" or "true" in any case.
bool ScriptResultIsTrue(const IScriptArgs* store, const char* name);

// Runs the script with the arguments, set in order into the script-argument store after the
// store was saved. After a run that succeeded, readResults sees the store with the script's
// results before the store is restored; the store is restored on every way out. A failed run
// shows the alert "13EDPS" with ^1 the method and ^2 the error text and gives false; so does a
// missing scripting facility (without an alert).
bool RunDialogScript(const IDFile& script, const ScriptArgumentList& arguments, std::string_view method,
                     ScriptData& returned, const std::function<void(const IScriptArgs&)>& readResults);

// What the user chose in a document dialog.
struct DocumentDialogChoices
{
    std::vector<URI> uris;
    bool16 createLink = kFalse;
    bool16 replaceSelectedItem = kFalse;
    bool16 showUI = kFalse;
    bool16 convertQuotes = kFalse;
    bool16 applyCJKGrid = kFalse;

    // The UI flags the core is given: 2 when the import's own dialog is to show, else 1.
    int32 UIFlags() const { return showUI ? 2 : 1; }
};

// Outcomes of a document dialog.
constexpr int32 kDocumentDialogCancelled = 0; // or failed
constexpr int32 kDocumentDialogChosen = 1;    // at least one URI
constexpr int32 kDocumentDialogSkip = 2;      // skip this link (relink only)

// Reads a document dialog's results (the store as the script left it) and its return value,
// a list of [title, resource path, (edit URL)] lists; entries that are no list or have no path
// are skipped, and each entry starts without a URL. Shift held makes showUI true whatever the
// result says. The URIs are built by the service for the account.
int32 ReadDocumentDialogResults(const IScriptArgs& store, const ScriptData& returned, bool allowSkip, bool shiftHeld,
                                IVeltroRemoteService& service, const WideString& account,
                                DocumentDialogChoices& out);

// The "place" dialog for the service: log-in (allowed, not forced), the component's user data
// set to the service, the script agent fetched, checked and run with the named arguments.
// 0 when the user cancelled or anything failed (a missing path or script file and a script
// error are shown first as "13EDPS"), 1 with the chosen URIs, 2 when skipping was allowed and
// chosen.
int32 RunDocumentDialog(const IPMUnknown* component, DocumentDialogChoices& out, ClassID service, bool allowSkip);

// Reads an export dialog's results: the returned text is the folder, "assetName" the name,
// "createLink" and "showUI" (also true while Shift is held) the flags. No value, or one that is
// no text, empties the name; true when the name is not empty.
bool ReadExportDialogResults(const IScriptArgs& store, const ScriptData& returned, bool shiftHeld, WideString& name,
                             WideString& folder, bool16& createLink, bool16& showUI);

// The "export" dialog for the service, run as the document dialog is, with the proposed name
// as "assetName". True when the user confirmed: the name is then the chosen one (not empty),
// the folder the script's returned text, and create link and show UI its flags (show UI also
// while Shift is held). A script that returned nothing or no text leaves the name empty (false);
// on the other failures name, folder and flags are left as they were.
bool RunExportDialog(const IPMUnknown* component, WideString& name, WideString& folder, bool16& createLink,
                     bool16& showUI, ClassID service);
