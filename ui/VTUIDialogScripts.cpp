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

void ShowDialogFailure(std::string_view method, const PMString& reason)
{
    PMString methodName;
    methodName.SetUTF8(method.data(), method.size());
    PMString message;
    SetKeyWithParameter(message, kDialogFailedKey, methodName, reason);
    CAlert::ErrorAlert(message);
}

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
    Utils<IScriptArgs> store;
    Utils<IScriptUtils> scripting;
    if (!store || !scripting)
        return false;
    store->Save();
    for (const ScriptArgument& argument : arguments)
        store->Set(argument.name, argument.value);
    PMString error;
    const ErrorCode run = scripting->RunScriptFile(script, store->GetArguments(), returned, error,
                                                   IScriptUtils::kRunWithArguments, 0, kFalse, kNullString);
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
    if (returned.GetList(entries) == kSuccess)
        for (const ScriptData& entry : entries)
        {
            std::vector<ScriptData> parts;
            if (entry.GetList(parts) != kSuccess || parts.size() < 2)
                continue;
            PMString title;
            if (parts[0].GetPMString(title) != kSuccess)
                title.Clear();
            const std::string path = ElementUTF8(parts[1]);
            const std::string url = parts.size() > 2 ? ElementUTF8(parts[2]) : std::string();
            const WideString name(title.GrabUTF16Buffer(), static_cast<size_t>(title.NumUTF16TextChars()));
            URI uri;
            if (service.BuildURI(uri, account, name, &path, parts.size() > 2 ? &url : nullptr))
                out.uris.push_back(uri);
        }
    return out.uris.empty() ? kDocumentDialogCancelled : kDocumentDialogChosen;
}

int32 RunDocumentDialog(const IPMUnknown* component, DocumentDialogChoices& out, ClassID serviceID, bool allowSkip)
{
    out.uris.clear();
    if (!EnsureLoggedIn(serviceID, true, false))
        return kDocumentDialogCancelled;
    InterfacePtr<IVeltroUserData> userData(component, IID_IVELTROUSERDATA);
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (!userData || !utils)
        return kDocumentDialogCancelled;
    userData->SetServiceID(serviceID);
    InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceByID(serviceID));
    if (!service)
        return kDocumentDialogCancelled;

    RLRemoteServiceProgress status;
    IDFile script;
    if (!service->GetScriptAgentPath(script, kPlaceMethod, &status))
    {
        ShowDialogFailure(kPlaceMethod, status.message);
        return kDocumentDialogCancelled;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(script.GetUTF8Path(), error))
    {
        PMString reason = Text("\"");
        reason.Append(FileUtils::IDFileToPMString(script));
        reason.Append(Text("\" missing"));
        ShowDialogFailure(kPlaceMethod, reason);
        return kDocumentDialogCancelled;
    }

    const WideString account = userData->GetAccount();
    InterfacePtr<IVeltroSessionManager> sessions(QueryVeltroSessionManager());
    PMString version;
    SetKeyWithParameter(version, kPluginVersionKey);
    PMString dataFolder;
    if (GetDataFolder(dataFolder) != kNoError)
        dataFolder.Clear();
    PMString presetsFolder;
    if (!utils->GetImportOptionsFolder(presetsFolder))
        presetsFolder.Clear();
    const ScriptArgumentList arguments = {
        {Text("pluginVersion"), version},
        {Text("serviceName"), service->GetServiceName()},
        {Text("sessionID"), Text(sessions ? sessions->GetSessionID(serviceID, account) : WideString())},
        {Text("userName"), Text(account)},
        {Text("dataFolder"), dataFolder},
        {Text("presetsFolder"), presetsFolder},
        {Text("allowSkip"), Text(allowSkip ? "true" : "false")},
        {Text("method"), Text(std::string(kPlaceMethod).c_str())},
    };
    ScriptData returned;
    int32 result = kDocumentDialogCancelled;
    const bool shiftHeld = IsShiftKeyPressed() != kFalse;
    if (!RunDialogScript(script, arguments, kPlaceMethod, returned, [&](const IScriptArgs& store) {
            result = ReadDocumentDialogResults(store, returned, allowSkip, shiftHeld, *service, account, out);
        }))
        return kDocumentDialogCancelled;
    return result;
}
