// The Google Docs service's back-end calls: each builds its params in the method's order,
// makes the call and reads the reply into records, texts and blocks.
#include <set>

#include "URIList.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "foundation/JsonValue.h"
#include "remote/GDocsCallParts.h"
#include "remote/GDocsSessions.h"
#include "remote/LinkURI.h"
#include "remote/VTGDocsAsyncToken.h"
#include "remote/VTGDocsRemoteService.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// These names go into the calls exactly as written. The metadata name is shared by the blocking
// GetMetadata and by the token that StartGetMetadata creates, so a change to it affects both
// paths.
constexpr const char* kLoginMethod = "gdocs.login";
constexpr const char* kMetadataMethod = "gdocs.getmetadata";
constexpr const char* kDownloadMethod = "gdocs.downloadraw";
constexpr const char* kRawToICMLMethod = "gdocs.raw2icml";
constexpr const char* kICMLToRawMethod = "gdocs.icml2raw";
constexpr const char* kMergeMethod = "gdocs.transmergify";
constexpr const char* kMergeAndUploadMethod = "gdocs.transmergifyandupload";
constexpr const char* kUploadNewMethod = "gdocs.uploadnew";
constexpr const char* kExportCompanionMethod = "gdocs.exportCompanionPDF";
constexpr const char* kFindCompanionMethod = "gdocs.findCompanionPDF";

// Set by Login itself, after a reply that counts as a success but carries no session ID as a
// string.
constexpr int32 kNoSessionInLoginReplyError = -33000;

// Nests a user as an object of its own under the key, with the name and the colour as its two
// texts. TransMergify uses it for each user it sends.
void AddUserParam(JsonValue& params, std::string_view key, const std::string& name, const std::string& color)
{
    JsonValue& user = params.GetOrAddMember(key);
    user.SetKind(kJsonObject);
    AddTextParam(user, "name", name);
    AddTextParam(user, "color", color);
}

void AddSwitchOutCount(JsonValue& params, int32 count)
{
    params.GetOrAddMember("switchOutCount").SetInt64(count);
}

// A result string's own block, or the unexpected-reply error.
[[nodiscard]] CountedBlockPtr TakeResultBlock(JsonRpcExchange& exchange, RLRemoteServiceProgress& progress)
{
    // The lookup has to be mutable because ReleaseStringBlock takes the text's block out of the
    // reply. A missing result and a result that yields no block end in the same error.
    JsonValue* result = FindMutableMember(exchange.reply, "result");
    CountedBlockPtr block(result ? result->ReleaseStringBlock() : nullptr);
    if (!block)
        SetUnexpectedReplyError(progress);
    return block;
}

// A result of "metadata" and "content": the record and the content's own block, both or
// neither (the record is left alone then).
[[nodiscard]] CountedBlockPtr TakeDocumentResult(JsonRpcExchange& exchange, const WideString& sessionID,
                                                 VTRemoteAsset& out, std::string* docInfo,
                                                 RLRemoteServiceProgress& progress)
{
    JsonValue* result = FindMutableMember(exchange.reply, "result");
    JsonValue* content = result ? FindMutableMember(*result, "content") : nullptr;
    const JsonValue& metadata = result ? result->FindMember("metadata") : kJsonSharedNull;
    // The metadata's kind is tested before the content is released, so the block leaves the reply
    // only when the record can be read too. With no result at all, metadata refers to the shared
    // null and the same test fails.
    CountedBlockPtr block(content && metadata.GetKind() == kJsonObject ? content->ReleaseStringBlock()
                                                                       : nullptr);
    if (!block)
    {
        SetUnexpectedReplyError(progress);
        return nullptr;
    }
    // Runs only once the block is held, which is what leaves the caller's record untouched on
    // failure. The metadata still lies inside the exchange, so the exchange has to outlive this
    // call. The account comes from the session, not from the reply.
    out.ParseMetadata(metadata, FindAccountOfSession(sessionID));
    // Callers that don't want the document info pass null. The result can be used unchecked here,
    // because a held block means that both the result and its content were found.
    if (docInfo)
        docInfo->assign(result->FindMember("docInfo").GetString());
    return block;
}

// A call whose result is a document: null, with the outcome in the progress, unless the back
// end succeeded and its reply holds both the record and the content.
[[nodiscard]] CountedBlockPtr CallForDocument(const char* method, const JsonValue& params,
                                              const WideString& sessionID, VTRemoteAsset& out,
                                              std::string* docInfo, RLRemoteServiceProgress* progress)
{
    // The progress must not be null, since it is dereferenced once the reply counts as a success.
    // On a failed reply nothing is added here: the progress keeps what the call left in it.
    JsonRpcExchange exchange = CallJsonRpcSync(method, params, progress);
    if (!IsReplySuccess(exchange.reply))
        return nullptr;
    return TakeDocumentResult(exchange, sessionID, out, docInfo, *progress);
}

// A call whose result is a string in its own block (a converted or merged document).
[[nodiscard]] CountedBlockPtr CallForResultBlock(const char* method, const JsonValue& params,
                                                 RLRemoteServiceProgress* progress)
{
    JsonRpcExchange exchange = CallJsonRpcSync(method, params, progress);
    // The outcome is read from the progress here, not from the reply as in CallForDocument, so a
    // null progress isn't allowed even when the call fails.
    if (!IsStatusSuccess(*progress))
        return nullptr;
    return TakeResultBlock(exchange, *progress);
}

// A result string of any storage; assigned to the out text in every case.
bool TakeResultText(JsonRpcExchange& exchange, RLRemoteServiceProgress& progress, std::string* out)
{
    // Stays empty on a failed reply and on a result that isn't a string, so the out text is
    // cleared in those cases and never keeps an older value.
    std::string text;
    if (IsReplySuccess(exchange.reply))
    {
        const JsonValue& result = exchange.reply.FindMember("result");
        if (result.GetKind() == kJsonString)
            text.assign(result.GetString());
        else
            SetUnexpectedReplyError(progress);
    }
    if (out)
        *out = text;
    // An empty result string also gives false, but no error is set for it here. A caller that must
    // tell "nothing there" from "failed" has to look at the progress as well.
    return !text.empty();
}
} // namespace

// The account goes both ways: it is read as the user name to log in with and may come back as the
// name the back end reports. The session ID is only handed to the caller; nothing is stored here.
// Account and session ID keep their old values on every path that returns false.
bool VTGDocsRemoteService::Login(WideString& account, const WideString& password,
                                 RLRemoteServiceProgress* progress, WideString& sessionID)
{
    const std::string user = account.GetUTF8String();
    const std::string secret = password.GetUTF8String();
    JsonValue params(kJsonObject);
    AddTextParam(params, "user", user);
    AddTextParam(params, "password", secret);
    JsonRpcExchange exchange = CallJsonRpcSync(kLoginMethod, params, progress);
    if (!IsReplySuccess(exchange.reply))
        return false;
    const JsonValue& result = exchange.reply.FindMember("result");
    const JsonValue& session = result.FindMember("sessionId");
    // The call itself has succeeded at this point, so the progress may still say success. The code
    // and message are set by hand to make it agree with the false return.
    if (session.GetKind() != kJsonString)
    {
        progress->code = kNoSessionInLoginReplyError;
        progress->message.SetCString("BE: no sessionId in result");
        return false;
    }
    sessionID.SetUTF8(session.GetString().data(), session.GetString().size());
    // Optional in the reply: without an account text the name that was passed in stays, and the
    // login still succeeds.
    const JsonValue& reported = result.FindMember("account");
    if (reported.GetKind() == kJsonString)
        account.SetUTF8(reported.GetString().data(), reported.GetString().size());
    return true;
}

// The blocking lookup that the folder walk and the link conversions build on. The record is
// written only after a successful reply, and GetFolderPath relies on that when it goes on with its
// record after a failed first call.
bool VTGDocsRemoteService::GetMetadata(VTRemoteAsset& out, const WideString& sessionID, const URI& uri,
                                       RLRemoteServiceProgress* progress)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string resource = GetURIParam(uri, true);
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "uri", resource);
    AddSwitchOutCount(params, GetSwitchOutCount());
    JsonRpcExchange exchange = CallJsonRpcSync(kMetadataMethod, params, progress);
    if (!IsReplySuccess(exchange.reply))
        return false;
    out.ParseMetadata(exchange.reply.FindMember("result"), FindAccountOfSession(sessionID));
    return true;
}

// Builds the path from the inside out, with one blocking metadata call for the item and one for
// each folder above it. A failure on the way up returns false but leaves the part found so far in
// the out text, while a stop at a repeated folder or at the depth limit still counts as a success.
bool VTGDocsRemoteService::GetFolderPath(WideString& out, const URI& uri, const WideString& sessionID,
                                         RLRemoteServiceProgress* progress)
{
    out.Clear();
    VTRemoteAsset record;
    // The return value isn't needed: after a failure the record is still empty, so an empty title
    // is appended, and the loop's test of the progress decides whether to go on.
    GetMetadata(record, sessionID, uri, progress);
    out.Append(record.title);
    // A drive never nests folders in a circle or without end; should the back end report so,
    // the path ends at the first folder seen again or at a depth no drive reaches.
    std::set<std::string> seen{record.resourcePath};
    for (int32 depth = 0; IsStatusSuccess(*progress) && depth < kVTLongestFolderPath; ++depth)
    {
        if (record.parents.empty())
            break;
        // Only the first parent is followed, so an item that lies in several folders gets one
        // path.
        const std::string parent = record.parents.front();
        // The set holds the item's own path and each parent ID asked for. With A in B and B in A,
        // it starts as {A}, takes B, then refuses A, and the path ends with B in front of A. The
        // first test compares with the path the record itself reports, which may differ from the
        // ID it was asked for by.
        if (parent == record.resourcePath || !seen.insert(parent).second)
            break;
        URI folderURI;
        // The resource path is enough to look a folder up, so the account and name stay empty and
        // there is no edit URL.
        BuildURI(folderURI, WideString(), WideString(), &parent, nullptr);
        if (!GetMetadata(record, sessionID, folderURI, progress))
            break;
        // Both inserts go to position 0, so the separator must come first to end up behind the
        // folder's title. With / standing for the separator, "Plan" becomes "/Plan" and then
        // "Work/Plan"; the other order would give "/WorkPlan".
        out.Insert(0, &kVTFolderPathSeparator, 1);
        out.Insert(0, record.title.GrabUTF16Buffer(), record.title.Units().size());
    }
    return IsStatusSuccess(*progress);
}

// The caller takes over the returned block. The record and the document info are filled only along
// with a block; when null comes back, both keep their earlier content.
CountedBlock* VTGDocsRemoteService::DownloadRaw(VTRemoteAsset& out, std::string& docInfo,
                                                const WideString& sessionID, const URI& uri,
                                                RLRemoteServiceProgress* progress)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string resource = GetURIParam(uri, false);
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "uri", resource);
    return CallForDocument(kDownloadMethod, params, sessionID, out, &docInfo, progress).release();
}

// Sends no session, as the content travels in the params. The result is the converted text itself,
// not an object, which is why CallForResultBlock fits here but not in ConvertICMLToRaw. The caller
// takes over the block.
CountedBlock* VTGDocsRemoteService::ConvertRawToICML(const CountedBlock* raw, const std::string& docInfo,
                                                     const std::string& options,
                                                     RLRemoteServiceProgress* progress)
{
    JsonValue params(kJsonObject);
    AddBlockParam(params, "content", raw);
    AddJsonTextParam(params, "options", options);
    AddJsonTextParam(params, "docInfo", docInfo);
    return CallForResultBlock(kRawToICMLMethod, params, progress).release();
}

// The way back from ConvertRawToICML. Its result is an object with the content and a new document
// info but no metadata record, so neither of the shared call helpers fits and the reply is taken
// apart here.
CountedBlock* VTGDocsRemoteService::ConvertICMLToRaw(std::string& docInfoOut, const CountedBlock* icml,
                                                     const std::string& options,
                                                     RLRemoteServiceProgress* progress)
{
    JsonValue params(kJsonObject);
    AddBlockParam(params, "content", icml);
    AddJsonTextParam(params, "options", options);
    JsonRpcExchange exchange = CallJsonRpcSync(kICMLToRawMethod, params, progress);
    if (!IsStatusSuccess(*progress))
        return nullptr;
    JsonValue* result = FindMutableMember(exchange.reply, "result");
    JsonValue* content = result ? FindMutableMember(*result, "content") : nullptr;
    CountedBlockPtr block(content ? content->ReleaseStringBlock() : nullptr);
    // Returning before the assignment below keeps the caller's document info as it was when there
    // is no content, so it can't be paired with a block that never came.
    if (!block)
    {
        SetUnexpectedReplyError(*progress);
        return nullptr;
    }
    docInfoOut.assign(result->FindMember("docInfo").GetString());
    return block.release();
}

// Merges two texts against their common base and returns the merged text without a record; the
// caller takes over the block. The progress must not be null.
CountedBlock* VTGDocsRemoteService::TransMergify(
    const CountedBlock* base, const CountedBlock* doc1, const CountedBlock* doc2,
    const std::string& doc1UserName, const std::string& doc1UserColor, const std::string& doc2UserName,
    const std::string& doc2UserColor, const std::string& conflictUserName,
    const std::string& conflictUserColor, const std::string& importOptions, const std::string& mergeOptions,
    const WideString& sessionID, RLRemoteServiceProgress* progress)
{
    const std::string session = sessionID.GetUTF8String();
    JsonValue params(kJsonObject);
    AddBlockParam(params, "base", base);
    AddBlockParam(params, "doc1", doc1);
    AddBlockParam(params, "doc2", doc2);
    AddTextParam(params, "sessionid", session);
    AddJsonTextParam(params, "importoptions", importOptions);
    AddJsonTextParam(params, "mergeoptions", mergeOptions);
    AddUserParam(params, "doc1user", doc1UserName, doc1UserColor);
    AddUserParam(params, "doc2user", doc2UserName, doc2UserColor);
    // The conflict user is optional and is judged by the name alone: with an empty name the whole
    // member is left out and the colour is ignored. The other two users are sent even when their
    // names are empty.
    if (!conflictUserName.empty())
        AddUserParam(params, "conflictuser", conflictUserName, conflictUserColor);
    return CallForResultBlock(kMergeMethod, params, progress).release();
}

// Sends the base and one text, where TransMergify sends two, and names the document by its URI.
// The reply must hold a record as well as the content, so success also refreshes the out record.
// The document info is input only, hence the null passed on for it.
CountedBlock* VTGDocsRemoteService::TransMergifyAndUpload(
    const WideString& sessionID, const URI& uri, const CountedBlock* base, const CountedBlock* doc1,
    const std::string& docInfo, const std::string& importOptions, const std::string& mergeOptions,
    RLRemoteServiceProgress* progress, VTRemoteAsset& out)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string resource = GetURIParam(uri, false);
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "uri", resource);
    AddBlockParam(params, "base", base);
    AddBlockParam(params, "doc1", doc1);
    AddJsonTextParam(params, "docInfo", docInfo);
    AddJsonTextParam(params, "importoptions", importOptions);
    AddJsonTextParam(params, "mergeoptions", mergeOptions);
    return CallForDocument(kMergeAndUploadMethod, params, sessionID, out, nullptr, progress).release();
}

// There is no URI to send yet, only a title and a folder. The caller gets the new document's
// resource path from the out record, which is filled only when a block is returned; the caller
// takes over that block.
CountedBlock* VTGDocsRemoteService::UploadNewDocument(const WideString& sessionID, const WideString& title,
                                                      const WideString& folder, const CountedBlock* content,
                                                      const std::string& docInfo,
                                                      const std::string& importOptions,
                                                      RLRemoteServiceProgress* progress, VTRemoteAsset& out)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string titleText = title.GetUTF8String();
    const std::string folderText = folder.GetUTF8String();
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "title", titleText);
    AddBlockParam(params, "content", content);
    AddTextParam(params, "folder", folderText);
    AddJsonTextParam(params, "docInfo", docInfo);
    AddJsonTextParam(params, "importoptions", importOptions);
    return CallForDocument(kUploadNewMethod, params, sessionID, out, nullptr, progress).release();
}

bool VTGDocsRemoteService::ExportCompanionPDF(const WideString& sessionID, const URI& uri,
                                              RLRemoteServiceProgress* progress, const IDFile& pdfFile,
                                              const WideString& title, std::string* companionIDOut)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string titleText = title.GetUTF8String();
    const std::string resource = GetURIParam(uri, true);
    // Derived from the same URI text in the same way as in FindCompanionPDF. The two have to stay
    // alike, or a PDF exported here would be looked up under another ID.
    const std::string companionID = GetCompanionID(resource);
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "title", titleText);
    AddTextParam(params, "uri", resource);
    // Only the file's path goes into the params, not the bytes of the PDF.
    AddTextParam(params, "mediaFilePath", pdfFile.GetUTF8Path());
    AddTextParam(params, "companionID", companionID);
    JsonRpcExchange exchange = CallJsonRpcSync(kExportCompanionMethod, params, progress);
    // The out text receives the back end's result, not the companion ID computed above. It may be
    // null when the caller needs only the yes or no.
    return TakeResultText(exchange, *progress, companionIDOut);
}

bool VTGDocsRemoteService::FindCompanionPDF(const WideString& sessionID, const URI& uri,
                                            RLRemoteServiceProgress* progress, std::string* urlOut)
{
    const std::string session = sessionID.GetUTF8String();
    const std::string resource = GetURIParam(uri, true);
    const std::string companionID = GetCompanionID(resource);
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", session);
    AddTextParam(params, "uri", resource);
    AddTextParam(params, "companionID", companionID);
    JsonRpcExchange exchange = CallJsonRpcSync(kFindCompanionMethod, params, progress);
    // False covers both a failed call and an empty result; the out text is empty in either case.
    return TakeResultText(exchange, *progress, urlOut);
}

// The non-blocking counterpart of GetMetadata: it returns a token that is later handed to
// FinishGetMetadata. The token belongs to the caller, as no pointer to it is kept here. Null means
// that there is no session to ask with, and no request is made.
RLRemoteServiceAsyncToken*
VTGDocsRemoteService::StartGetMetadata(const URI& uri, const TimeTicks& lastModified, const WideString& stamp,
                                       const URIList* impendingURIs, const WideString& sessionID)
{
    // A session given by the caller wins; the active one is used only when that is empty. The
    // token's session account is looked up from the session chosen here.
    const WideString session = sessionID.IsEmpty() ? GetGDocsActiveSessionID() : sessionID;
    if (session.IsEmpty())
        return nullptr;
    const std::string sessionText = session.GetUTF8String();
    const std::string resource = GetLinkURIResourcePath(uri);
    char time[48];
    FormatIsoTime(time, sizeof time, lastModified);
    const std::string stampText = stamp.GetUTF8String();
    JsonValue params(kJsonObject);
    AddTextParam(params, "sessionid", sessionText);
    AddTextParam(params, "uri", resource);
    AddTextParam(params, "lastModified", time);
    AddTextParam(params, "stamp", stampText);
    // The member is left out altogether for a null or empty list, so the back end isn't sent an
    // empty array.
    if (impendingURIs && !impendingURIs->IsEmpty())
    {
        JsonValue& list = params.GetOrAddMember("impendingURIs");
        list.SetKind(kJsonArray);
        // Walks from the last URI to the first, so a list of A, B, C is sent as C, B, A.
        for (int32 i = impendingURIs->Length() - 1; i >= 0; --i)
        {
            const std::string path = GetLinkURIResourcePath(impendingURIs->At(i));
            // The current count is the index just past the end, so each pass appends one element.
            list.GetOrAppendElement(list.GetCount()).SetString(path.data(), static_cast<int64>(path.size()));
        }
    }
    AddSwitchOutCount(params, GetSwitchOutCount());
    // The token carries the link's own account, the path that was asked for and the session's
    // account, because FinishGetMetadata needs all three to choose the record's account.
    return new VTGDocsAsyncToken(kMetadataMethod, params, GetLinkURIAccount(uri), resource,
                                 FindAccountOfSession(session));
}

// Leaves the record as it was unless the request ended with a successful reply. The token isn't
// deleted here, so it stays with the caller.
void VTGDocsRemoteService::FinishGetMetadata(RLRemoteServiceAsyncToken* token, VTRemoteAsset& out,
                                             RLRemoteServiceStatus* status)
{
    auto* request = dynamic_cast<VTGDocsAsyncToken*>(token);
    // A null token, a token of another kind and a request still running are all ignored without
    // touching the status, so the caller can't read "not done yet" from it.
    if (!request || !request->IsDone())
        return;
    // Takes the outcome when the caller passes no status, so the code below needs no null checks.
    RLRemoteServiceStatus unseen;
    RLRemoteServiceStatus& outcome = status ? *status : unseen;
    if (request->WasCancelled())
    {
        SetCancelledError(outcome);
        return;
    }
    JsonValue reply;
    // GetResult must come first, since it fills the reply that the second test reads.
    if (!request->GetRequest().GetResult(reply, outcome) || !IsReplySuccess(reply))
        return;
    const JsonValue& result = reply.FindMember("result");
    // A link keeps the account it names while the back end reports the same document.
    const bool sameDocument = !request->GetLinkAccount().IsEmpty() &&
                              result.FindMember("uri").GetString() == request->GetResourcePath();
    // If the link names account A and the session belongs to B, a reply with the same path keeps
    // A. A reply with another path, such as one for a link sent as "autodetect:7" and answered
    // under its real type, gives B, and so does a link without an account.
    out.ParseMetadata(result, sameDocument ? request->GetLinkAccount() : request->GetSessionAccount());
}
