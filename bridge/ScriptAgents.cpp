/*
 * Script agents are found and run in two steps: a JSON-RPC call asks the back end which script
 * file serves an action, then the host's script runner executes that file. Inputs travel as named
 * arguments in a store that outlives the run, so the run is bracketed by Save and Restore. Results
 * come back through the script's return text and one of the arguments.
 */
#include "bridge/ScriptAgents.h"

#include <climits>

#include "AFile.h"
#include "IScript.h"
#include "IScriptArgs.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "ScriptData.h"
#include "UtilsBoss.h"
#include "bridge/DataFolders.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "foundation/HostStrings.h"
#include "foundation/JsonValue.h"
#include "foundation/ProductVersion.h"

namespace
{
constexpr size_t kLongestMethod = 63;
constexpr std::string_view kScriptPathSuffix = ".getScriptPath";

PMString Text(std::string_view utf8)
{
    return PMStringFromUtf8(utf8);
}

PMString Untranslatable(const char* text)
{
    PMString value(text);
    value.SetTranslatable(kFalse);
    return value;
}

std::string Utf8(const PMString& text)
{
    std::string out;
    AppendUtf16AsUtf8(out, std::u16string_view(text.Units()));
    return out;
}
} // namespace

// A 60-byte service leaves 3 bytes and gives the service plus ".ge"; one of 63 bytes or more
// leaves none, so the subtraction never goes below zero.
std::string ScriptAgentPathMethod(std::string_view service)
{
    std::string method(service.substr(0, kLongestMethod));
    method.append(kScriptPathSuffix.substr(0, kLongestMethod - method.size()));
    return method;
}

AString AStringFromUtf8(std::string_view utf8)
{
    return AString(utf8.data(), utf8.size());
}

bool FetchScriptAgentPath(IDFile& file, std::string_view service, std::string_view action,
                          RLRemoteServiceProgress* progress)
{
    const std::string method = ScriptAgentPathMethod(service);
    JsonValue params(kJsonObject);
    params.GetOrAddMember("action").SetString(action.data(), static_cast<int64>(action.size()));
    const JsonRpcExchange exchange = CallJsonRpcSync(method.c_str(), params, progress);
    if (!IsReplySuccess(exchange.reply))
        return false;
    // A successful reply can still carry something other than text, so the kind is checked before
    // the string is read as a path.
    const JsonValue& result = exchange.reply.FindMember("result");
    if (result.GetKind() != kJsonString)
        return false;
    adobe::afl::AFile path(AStringFromUtf8(result.GetString()));
    path.ResolvePathAliases();
    file = path.GetFile();
    return path.IsValid();
}

void GetScriptingIDString(PMString& out, const IPMUnknown* object)
{
    // Cleared first, so each early return below leaves an empty text.
    out.Clear();
    out.SetTranslatable(kFalse);
    InterfacePtr<IScript> script(object, IID_ISCRIPT);
    if (!script)
        return;
    Utils<IScriptUtils> scripting;
    if (!scripting)
        return;
    InterfacePtr<IScriptManager> manager(scripting->QueryScriptManager(kScriptManagerBoss));
    if (!manager)
        return;
    out.AppendNumber(script->GetScriptingID(manager->GetEngineContext()));
}

int32 RunScriptAgent(const IDFile& script, std::string_view method, bool16 showUI,
                     const PMString& serviceName, const IPMUnknown* activeDocument, const IPMUnknown* story,
                     std::string& docSettings, std::string& docInfo, PMString& errorText)
{
    if (!adobe::afl::AFile(script).Exists())
        return kScriptAgentFileMissing;
    Utils<IScriptUtils> scripting;
    Utils<IScriptArgs> arguments;
    if (!scripting || !arguments)
        return kScriptAgentFailed;
    // True only when interaction was on and must go off, so the end of the function doesn't switch
    // on what was already off.
    const bool switched = !showUI && scripting->GetUserInteractionEnabled();
    if (switched)
        scripting->SetUserInteractionEnabled(kFalse);
    // Both early returns come before this point; from here each path runs down to the matching
    // Restore.
    arguments->Save();

    // Translated on a copy and then marked as final, so the script receives the localised name and
    // the caller's string stays as it was.
    PMString service = serviceName;
    service.Translate();
    service.SetTranslatable(kFalse);
    PMString presets;
    if (!GetPresetsFolder(presets))
        presets.Clear();
    PMString data;
    GetDataFolder(data);
    PMString documentID;
    GetScriptingIDString(documentID, activeDocument);
    PMString storyID;
    GetScriptingIDString(storyID, story);
    arguments->Set(Untranslatable("pluginName"), Untranslatable("Veltro"));
    arguments->Set(Untranslatable("pluginVersion"), Untranslatable(VELTRO_VERSION_TEXT));
    arguments->Set(Untranslatable("serviceName"), service);
    arguments->Set(Untranslatable("presetsFolder"), presets);
    arguments->Set(Untranslatable("dataFolder"), data);
    arguments->Set(Untranslatable("docSettings"), Text(docSettings));
    arguments->Set(Untranslatable("docInfo"), Text(docInfo));
    arguments->Set(Untranslatable("activeDocumentID"), documentID);
    arguments->Set(Untranslatable("storyID"), storyID);
    arguments->Set(Untranslatable("method"), Text(method));

    ScriptData result;
    PMString error;
    const ErrorCode run = scripting->RunScriptFile(script, arguments->GetArguments(), result, error,
                                                   IScriptUtils::kRunWithArguments, 0, kFalse, kNullString);
    // Stays 2 when the run fails or the script returns nothing; in the second case errorText isn't
    // touched.
    int32 outcome = kScriptAgentFailed;
    if (run != kSuccess)
    {
        // One full stop is dropped: "Failed." becomes "Failed", while "Wait..." keeps two. The
        // length test keeps an empty message from being indexed at -1.
        const int32 length = error.NumUTF16TextChars();
        if (length > 0 && error.UnitAt(length - 1) == u'.')
            error.Remove(length - 1, 1);
        errorText = error;
    }
    else if (!result.IsEmpty())
    {
        PMString text;
        // A failed read passes the host's own error code to the caller, and both document strings
        // keep their input values.
        const ErrorCode read = result.GetPMString(text);
        if (read == kSuccess)
        {
            docSettings = Utf8(text);
            // Read before Restore, which puts the earlier arguments back and would lose the
            // script's change.
            docInfo = Utf8(arguments->Get(Untranslatable("docInfo")));
            outcome = kScriptAgentSucceeded;
        }
        else
            outcome = read;
    }

    arguments->Restore();
    if (switched)
        scripting->SetUserInteractionEnabled(kTrue);
    return outcome;
}
