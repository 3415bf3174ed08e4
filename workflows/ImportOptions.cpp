/*
 * Reads and stores conversion options as text on the session, documents and stories, and runs the
 * script that can change them. Reading the defaults falls back from the document's workspace to
 * the session's, while storing goes through a command. The script's path is fetched, checked for
 * existence and then run, and a failure at any of these steps ends the run with false.
 */
#include "workflows/ImportOptions.h"

#include "AFile.h"
#include "CAlert.h"
#include "CmdUtils.h"
#include "ICommand.h"
#include "IDocument.h"
#include "ISession.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "bridge/ScriptAgents.h"
#include "model/LogDebug.h"
#include "model/VeltroID.h"

namespace
{
std::string Utf8Of(const IStringData* holder)
{
    return holder ? holder->Get().GetUTF8String() : std::string();
}
} // namespace

// An empty text counts as no options here, so GetDefaultOptionsOf goes on to the session.
IStringData* QueryDocumentOptionsHolder(IDocument* document)
{
    if (!document)
        return nil;
    InterfacePtr<IStringData> holder(document->GetDocWorkSpace(), IID_IVELTROOPTIONSHOLDER);
    return holder && !holder->Get().IsEmpty() ? holder.forget() : nil;
}

// Unlike in the document lookup, an empty text counts as stored and gives true.
bool GetStoredOptionsOf(std::string& out, const IPMUnknown* object)
{
    InterfacePtr<IStringData> holder(object, IID_IVELTROOPTIONSHOLDER);
    if (!holder)
        return false;
    out = Utf8Of(holder.get());
    return true;
}

void GetDefaultOptionsOf(std::string& out, IDocument* document)
{
    InterfacePtr<IStringData> holder(QueryDocumentOptionsHolder(document));
    if (!holder)
    {
        ISession* session = GetExecutionContextSession();
        holder.reset(session ? static_cast<IStringData*>(
                                   InterfacePtr<IPMUnknown>(session->GetWorkspaceRef(), IID_IVELTROOPTIONSHOLDER)
                                       .forget())
                             : nil);
    }
    if (holder)
        out = Utf8Of(holder.get());
}

ErrorCode StoreOptionsOn(const UIDRef& object, const std::string& options, bool16 withoutUndo)
{
    UIDRef item = object;
    InterfacePtr<IDocument> document(object, IID_IDOCUMENT);
    // The workspace is where QueryDocumentOptionsHolder reads a document's options, so they must
    // be stored there.
    if (document)
        item = document->GetDocWorkSpace();
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetImportOptionsCmdBoss));
    InterfacePtr<IStringData> text(command, IID_ISTRINGDATA);
    if (!command || !text)
        return kFailure;
    command->SetUndoability(withoutUndo ? ICommand::kAutoUndo : ICommand::kRegularUndo);
    command->SetItemList(UIDList(item));
    PMString wide;
    wide.SetUTF8(options.data(), options.size());
    // Options are data, so they must not be looked up as a translatable string.
    wide.SetTranslatable(kFalse);
    text->Set(wide);
    return CmdUtils::ProcessCommand(command.get());
}

bool RunOptionsScript(std::string& options, std::string& docInfo, const std::string& method,
                      const std::string& serviceKey, const PMString& serviceName, IDocument* document,
                      const IPMUnknown* story, int32 showUI)
{
    IDFile script;
    RLRemoteServiceProgress status;
    if (!FetchScriptAgentPath(script, serviceKey, method, &status))
    {
        LogDebug("Couldn't get script agent: %s", status.message.GetUTF8String().c_str());
        return false;
    }
    if (!adobe::afl::AFile(script).Exists())
    {
        LogDebug("Script agent missing: %s", script.GetUTF8Path().c_str());
        return false;
    }
    // A negative showUI lets the method decide: "getDefaultSettings" gives 0 and any other name 1;
    // zero or more is kept.
    if (showUI < 0)
        showUI = method == "getDefaultSettings" ? 0 : 1;
    PMString errorText;
    const int32 result = RunScriptAgent(script, method, showUI ? kTrue : kFalse, serviceName, document, story,
                                        options, docInfo, errorText);
    // An error text means failure whatever the result code is; without one, a failing code gives
    // false with no alert.
    if (errorText.IsEmpty())
        return result == kScriptAgentSucceeded;
    PMString message("1399IO", PMString::kTranslateDuringCall);
    PMString methodText;
    methodText.SetUTF8(method.data(), method.size());
    StringUtils::ReplaceStringParameters(&message, methodText, errorText);
    // The parameters are already filled in, so the finished text must not be translated again.
    message.SetTranslatable(kFalse);
    CAlert::ErrorAlert(message);
    return false;
}
