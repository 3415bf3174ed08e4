/*
 * Runs Python script files, sets script labels, and creates script managers and data converters on
 * request. A run passes from path checks into a ScriptRunRequest, through RunScriptProcess, and
 * back as a result, an error text and changed arguments. The interaction setting is copied into
 * the request before the process starts, and the running count is raised only around the process
 * call.
 */
#include "scripting/ScriptUtilsImpl.h"

#include <sys/stat.h>

#include "HostStoryExportIDs.h"
#include "IObjectModel.h"
#include "IScript.h"
#include "IScriptDataConverter.h"
#include "IScriptManager.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

#include "scripting/ScriptRunner.h"

namespace Host
{
namespace
{
PMString UntranslatedText(const std::string& utf8)
{
    PMString text;
    text.SetUTF8(utf8.data(), utf8.size());
    // Paths and script errors are finished text, so they must not be treated as keys for
    // translation.
    text.SetTranslatable(kFalse);
    return text;
}

bool IsPythonFile(const std::string& path)
{
    // The comparison is case-sensitive, so "a.PY" is refused. A path of just ".py" has size 3 and
    // is refused too; the size test also keeps the subtraction from wrapping on shorter paths.
    return path.size() > 3 && path.compare(path.size() - 3, 3, ".py") == 0;
}
} // namespace

ErrorCode ScriptUtilsImpl::SetScriptLabels(const ScriptInfo::EngineContext& context, IPMUnknown* object,
                                           const std::vector<std::pair<PMString, PMString>>& labels)
{
    InterfacePtr<IScript> script(object, IID_ISCRIPT);
    // The script pointer is tested before it is asked for its ID. An ID of 0 in this context fails
    // the call before any label is set.
    if (!context.IsValid() || !script || script->GetScriptingID(context) == 0)
        return kFailure;
    // An object that keeps no labels refuses the first; nothing is set then.
    for (const auto& [key, value] : labels)
        if (!script->SetLabel(key, value))
            return kFailure;
    return kSuccess;
}

IScriptDataConverter* ScriptUtilsImpl::QueryDataConverter(const ScriptInfo::EngineContext& context)
{
    if (!context.IsValid())
        return nil;
    return static_cast<IScriptDataConverter*>(::CreateObject(kScriptDataConverterBoss, IID_ISCRIPTDATACONVERTER));
}

IScriptManager* ScriptUtilsImpl::QueryScriptManager(ClassID client)
{
    // Only these three classes may be created here; another ID yields nil instead of an object of
    // some unrelated class.
    if (client != kScriptManagerBoss && client != kValueScriptManagerBoss && client != kExportScriptManagerBoss)
        return nil;
    return static_cast<IScriptManager*>(::CreateObject(client, IID_ISCRIPTMANAGER));
}

ErrorCode ScriptUtilsImpl::RunScriptFile(const IDFile& file, const ScriptArgumentList& arguments,
                                         ScriptData& result, PMString& errorText, uint32 runOption, int32,
                                         bool16, const PMString&)
{
    // Both outputs are cleared first, so no early return leaves values from a previous run.
    result.Clear();
    errorText.Clear();
    struct stat info;
    const std::string& path = file.GetUTF8Path();
    // stat follows symbolic links, so a link to a regular file passes, while a folder is reported
    // with the same error as a missing path.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        errorText = UntranslatedText("The script file \"" + path + "\" does not exist");
        return kScriptFileMissingError;
    }
    if (!IsPythonFile(path))
    {
        errorText = UntranslatedText("The host runs Python script files only (\"" + path + "\")");
        return kScriptRunFailedError;
    }
    // Under another run option the passed arguments are not sent, and the changes the script
    // reports are not stored.
    const bool withArguments = runOption == kRunWithArguments;
    ScriptRunRequest request;
    request.scriptPath = path;
    request.interactive = fInteraction != kFalse;
    if (withArguments)
        for (const ScriptArgument& argument : arguments)
            request.arguments.emplace_back(argument.name.GetUTF8String(), argument.value.GetUTF8String());

    ++fRunning;
    const ScriptRunOutcome outcome = RunScriptProcess(request);
    --fRunning;
    if (!outcome.succeeded)
    {
        errorText = UntranslatedText(outcome.errorText);
        return kScriptRunFailedError;
    }
    result = outcome.result;
    // A failed run has already returned, so its changes never reach the store. If the store cannot
    // be had, the changes are dropped and the run still counts as a success.
    if (withArguments && !outcome.changedArguments.empty())
    {
        InterfacePtr<IScriptArgs> store(
            static_cast<IScriptArgs*>(UtilsBoss::QueryUtils(IID_ISCRIPTARGUMENTS)));
        if (store)
            for (const auto& [name, value] : outcome.changedArguments)
                store->Set(UntranslatedText(name), UntranslatedText(value));
    }
    return kSuccess;
}
} // namespace Host
