/*
 * Runs the place and export dialogs as script files and turns their answers into C++ values. Both
 * entry points call StartDialogRun to log in, find the script and build its arguments, then
 * RunDialogScript to execute it. Answers come back by two routes: the script's return value holds
 * the chosen items or folder, and the shared argument store holds the named options. The store is
 * restored after each run, so the options must be read in the callback that RunDialogScript calls
 * before that.
 */
#include "ui/VTUIDialogScripts.h"

#include <filesystem>

#include "CAlert.h"
#include "FileUtils.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "KeyboardModifiers.h"
#include "UtilsBoss.h"
#include "bridge/DataFolders.h"
#include "foundation/FileError.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUserData.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUITextUtilities.h"

namespace
{
constexpr const char* kDialogFailedKey = "13EDPS";
constexpr const char* kPluginVersionKey = "13EDdPv";
constexpr std::string_view kPlaceMethod = "place";
constexpr std::string_view kExportMethod = "export";
constexpr const char* kExportDialogVersion = "4.0.1";

void ShowDialogFailure(std::string_view method, const PMString& reason)
{
    PMString methodName;
    // The length is passed because a string_view need not end in a null character.
    methodName.SetUTF8(method.data(), method.size());
    PMString message;
    SetKeyWithParameter(message, kDialogFailedKey, methodName, reason);
    CAlert::ErrorAlert(message);
}

// Both overloads mark the text as not translatable, so names, accounts and option words reach the
// script as they are and are not looked up as string keys.
PMString Text(const char* utf8)
{
    PMString text;
    text.SetCString(utf8);
    text.SetTranslatable(kFalse);
    return text;
}

PMString Text(const WideString& wide)
{
    PMString text(wide.GrabUTF16Buffer(), static_cast<size_t>(wide.NumUTF16TextChars()));
    text.SetTranslatable(kFalse);
    return text;
}

// The text of a list element; empty when it is no text.
std::string ElementUTF8(const ScriptData& element)
{
    PMString text;
    return element.GetPMString(text) == kSuccess ? text.GetUTF8String() : std::string();
}
} // namespace

// A missing or empty value counts as false. The comparison ignores case, so "YES" and "True" are
// true, while "on" and "0" are false.
bool ScriptResultIsTrue(const IScriptArgs* store, const char* name)
{
    if (!store)
        return false;
    const PMString value = store->Get(Text(name));
    if (value.IsEmpty())
        return false;
    for (const char* yes : {"1", "yes", "true"})
        if (value.Compare(kFalse, Text(yes)) == 0)
            return true;
    return false;
}

bool RunDialogScript(const IDFile& script, const ScriptArgumentList& arguments, std::string_view method,
                     ScriptData& returned, const std::function<void(const IScriptArgs&)>& readResults)
{
    // If either service is absent the result is false without an alert; the alert is kept for a
    // script that ran and failed.
    Utils<IScriptArgs> store;
    Utils<IScriptUtils> scripting;
    if (!store || !scripting)
        return false;
    // Saved before the first Set, so that Restore below removes these arguments together with
    // whatever the script stored.
    store->Save();
    for (const ScriptArgument& argument : arguments)
        store->Set(argument.name, argument.value);
    PMString error;
    const ErrorCode run = scripting->RunScriptFile(script, store->GetArguments(), returned, error,
                                                   IScriptUtils::kRunWithArguments, 0, kFalse, kNullString);
    // The callback runs only after success, when the returned value is filled and the store still
    // holds the script's answers.
    if (run == kSuccess && readResults)
        readResults(*store);
    // Whatever happened, the next script of any kind must not see this one's session.
    store->Restore();
    if (run != kSuccess)
    {
        ShowDialogFailure(method, error);
        return false;
    }
    return true;
}

int32 ReadDocumentDialogResults(const IScriptArgs& store, const ScriptData& returned, bool allowSkip, bool shiftHeld,
                                IVeltroRemoteService& service, const WideString& account, DocumentDialogChoices& out)
{
    // Cleared first, so that skip and cancel cannot leave URIs from an earlier run. Skip is tested
    // before the returned value, so it wins even when the script returned nothing; without
    // allowSkip the script's skip answer is ignored.
    out.uris.clear();
    if (allowSkip && ScriptResultIsTrue(&store, "skipRelink"))
        return kDocumentDialogSkip;
    if (returned.GetType() == ScriptData::kNothing)
        return kDocumentDialogCancelled;
    out.createLink = ScriptResultIsTrue(&store, "createLink") ? kTrue : kFalse;
    out.replaceSelectedItem = ScriptResultIsTrue(&store, "replaceSelectedItem") ? kTrue : kFalse;
    out.showUI = shiftHeld || ScriptResultIsTrue(&store, "showUI") ? kTrue : kFalse;
    out.convertQuotes = ScriptResultIsTrue(&store, "convertQuotes") ? kTrue : kFalse;
    out.applyCJKGrid = ScriptResultIsTrue(&store, "applyCJKGrid") ? kTrue : kFalse;
    std::vector<ScriptData> entries;
    // A returned value that is not a list leaves the entries empty, which ends as cancelled below.
    if (returned.GetList(entries) == kSuccess)
        for (const ScriptData& entry : entries)
        {
            std::vector<ScriptData> parts;
            // An entry is a title, a path and an optional URL. One with a single part is passed
            // over and the rest still count. A title that is no text becomes empty, but the entry
            // is kept.
            if (entry.GetList(parts) != kSuccess || parts.size() < 2)
                continue;
            PMString title;
            if (parts[0].GetPMString(title) != kSuccess)
                title.Clear();
            const std::string path = ElementUTF8(parts[1]);
            const std::string url = parts.size() > 2 ? ElementUTF8(parts[2]) : std::string();
            const WideString name(title.GrabUTF16Buffer(), static_cast<size_t>(title.NumUTF16TextChars()));
            URI uri;
            // With two parts the URL pointer is null, with three it points to the text, even an
            // empty one, so the service can tell "not given" from "empty". An entry the service
            // cannot build is dropped.
            if (service.BuildURI(uri, account, name, &path, parts.size() > 2 ? &url : nullptr))
                out.uris.push_back(uri);
        }
    // If three entries come back and one is dropped, two URIs are chosen; if all are dropped, the
    // result is cancelled although the options above have been set.
    return out.uris.empty() ? kDocumentDialogCancelled : kDocumentDialogChosen;
}

namespace
{
// What every dialog run starts with: the log-in (allowed, not forced), the component's user data
// set to the service, the service's script for the method, found and present, and the named
// arguments in the order the scripts expect them. False when the run is over (after the alert
// "13EDPS" for a missing path or file).
struct DialogRun
{
    // Held here so that the service outlives the script and can still build URIs in the callback.
    InterfacePtr<IVeltroRemoteService> service;
    IDFile script;
    WideString account;
    ScriptArgumentList arguments;
};

// The two pointers mark optional arguments: null leaves the argument out. Place passes only
// allowSkip, export only assetName.
bool StartDialogRun(const IPMUnknown* component, ClassID serviceID, std::string_view method,
                    const PMString* assetName, const bool* allowSkip, DialogRun& run)
{
    if (!EnsureLoggedIn(serviceID, true, false))
        return false;
    InterfacePtr<IVeltroUserData> userData(component, IID_IVELTROUSERDATA);
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (!userData || !utils)
        return false;
    userData->SetServiceID(serviceID);
    run.service.reset(utils->QueryRemoteServiceByID(serviceID));
    if (!run.service)
        return false;

    RLRemoteServiceProgress status;
    // On failure the progress object carries the service's message, which becomes the reason in
    // the alert.
    if (!run.service->GetScriptAgentPath(run.script, method, &status))
    {
        ShowDialogFailure(method, status.message);
        return false;
    }
    // The error_code form does not throw; a path that cannot be examined, or that names a folder,
    // is reported as missing too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(run.script.GetUTF8Path(), error))
    {
        PMString reason = Text("\"");
        reason.Append(FileUtils::IDFileToPMString(run.script));
        reason.Append(Text("\" missing"));
        ShowDialogFailure(method, reason);
        return false;
    }

    run.account = userData->GetAccount();
    // A nil session manager does not stop the run; the script then gets an empty session ID.
    InterfacePtr<IVeltroSessionManager> sessions(QueryVeltroSessionManager());
    PMString version;
    if (method == kExportMethod)
        version = Text(kExportDialogVersion);
    else
        SetKeyWithParameter(version, kPluginVersionKey);
    // A folder that cannot be found is sent as empty text, so the argument keeps its place in the
    // list.
    PMString dataFolder;
    if (GetDataFolder(dataFolder) != kNoError)
        dataFolder.Clear();
    PMString presetsFolder;
    if (!utils->GetImportOptionsFolder(presetsFolder))
        presetsFolder.Clear();
    // Both dialogs end up with eight arguments. Place has these four, then dataFolder,
    // presetsFolder, allowSkip and method; export has assetName after userName and no allowSkip.
    run.arguments = {
        {Text("pluginVersion"), version},
        {Text("serviceName"), run.service->GetServiceName()},
        {Text("sessionID"), Text(sessions ? sessions->GetSessionID(serviceID, run.account) : WideString())},
        {Text("userName"), Text(run.account)},
    };
    if (assetName)
        run.arguments.push_back({Text("assetName"), *assetName});
    run.arguments.push_back({Text("dataFolder"), dataFolder});
    run.arguments.push_back({Text("presetsFolder"), presetsFolder});
    if (allowSkip)
        run.arguments.push_back({Text("allowSkip"), Text(*allowSkip ? "true" : "false")});
    run.arguments.push_back({Text("method"), Text(std::string(method).c_str())});
    return true;
}
} // namespace

int32 RunDocumentDialog(const IPMUnknown* component, DocumentDialogChoices& out, ClassID serviceID, bool allowSkip)
{
    // Needed here as well, because a failed start or script returns before the reader, which also
    // clears the list, is reached.
    out.uris.clear();
    DialogRun run;
    if (!StartDialogRun(component, serviceID, kPlaceMethod, nullptr, &allowSkip, run))
        return kDocumentDialogCancelled;
    ScriptData returned;
    int32 result = kDocumentDialogCancelled;
    // Read before the script runs, so it is the key state as the dialog opens that counts, not the
    // state when it closes.
    const bool shiftHeld = IsShiftKeyPressed() != kFalse;
    // The lambda takes the returned value by reference and is called after the script has filled
    // it. If the script fails the lambda never runs.
    if (!RunDialogScript(run.script, run.arguments, kPlaceMethod, returned, [&](const IScriptArgs& store) {
            result = ReadDocumentDialogResults(store, returned, allowSkip, shiftHeld, *run.service, run.account, out);
        }))
        return kDocumentDialogCancelled;
    return result;
}

bool ReadExportDialogResults(const IScriptArgs& store, const ScriptData& returned, bool shiftHeld, WideString& name,
                             WideString& folder, bool16& createLink, bool16& showUI)
{
    PMString chosenFolder;
    // The return value is the folder. Nothing, or a value that is no text, means cancelled: the
    // name is cleared as the signal to RunExportDialog, and folder and flags stay untouched.
    if (returned.GetType() == ScriptData::kNothing || returned.GetPMString(chosenFolder) != kSuccess)
    {
        name.Clear();
        return false;
    }
    const PMString chosen = store.Get(Text("assetName"));
    name = WideString(chosen.GrabUTF16Buffer(), static_cast<size_t>(chosen.NumUTF16TextChars()));
    folder = WideString(chosenFolder.GrabUTF16Buffer(), static_cast<size_t>(chosenFolder.NumUTF16TextChars()));
    createLink = ScriptResultIsTrue(&store, "createLink") ? kTrue : kFalse;
    showUI = shiftHeld || ScriptResultIsTrue(&store, "showUI") ? kTrue : kFalse;
    return !name.IsEmpty();
}

bool RunExportDialog(const IPMUnknown* component, WideString& name, WideString& folder, bool16& createLink,
                     bool16& showUI, ClassID serviceID)
{
    DialogRun run;
    // The name serves both ways: the caller's text is proposed to the script, and the reader
    // overwrites it with the chosen one.
    const PMString proposed = Text(name);
    if (!StartDialogRun(component, serviceID, kExportMethod, &proposed, nullptr, run))
        return false;
    ScriptData returned;
    const bool shiftHeld = IsShiftKeyPressed() != kFalse;
    // The reader's own result is not used; an empty name carries the cancel. When the start or the
    // script fails, the name still holds the proposed text, so callers must go by the returned
    // bool.
    if (!RunDialogScript(run.script, run.arguments, kExportMethod, returned, [&](const IScriptArgs& store) {
            ReadExportDialogResults(store, returned, shiftHeld, name, folder, createLink, showUI);
        }))
        return false;
    return !name.IsEmpty();
}
