/*
 * Abstract contract between link code and a service that keeps documents remotely, made up of pure
 * virtual calls. Text or a file is turned into a URI, which then names the document in later
 * calls. Login fills a session ID that the metadata, folder, download, upload and PDF calls take
 * back. The document info string written by DownloadRaw or ConvertICMLToRaw is an input of
 * ConvertRawToICML and of the uploads, so it has to travel with its block. Metadata comes from one
 * call, or from a token that FinishGetMetadata reads later.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "IDFile.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "URI.h"
#include "WideString.h"
#include "foundation/CountedBlock.h"
#include "foundation/TimeValues.h"
#include "model/VeltroID.h"

// Forward declarations are enough because these types appear only behind pointers, references and
// a shared_ptr; code that calls their members or deletes a token needs the full headers.
class RLRemoteServiceAsyncToken;
class RLRemoteServiceProgress;
class RLRemoteServiceStatus;
class URIList;
class VTRemoteAsset;

// A remote-document service: its link URIs and every back-end call on its documents. The
// operations in slot order. Calls that reach the back end require a progress object and leave
// their outcome in it; document blocks they return belong to the caller.
class IVeltroRemoteService : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROREMOTESERVICE;

    // The numbers count virtual table slots, with three inherited ones in front. Callers are
    // compiled against the slot, so inserting, removing or reordering a method makes them call the
    // wrong one until they are rebuilt; a new method belongs after slot 31.
    virtual ClassID& GetServiceID(ClassID& out) const = 0;                  // 3
    virtual const PMString& GetServiceName() const = 0;                     // 4
    // Copy the shared_ptr to keep the asset alive independently of the service; the returned
    // reference alone adds no owner.
    virtual const std::shared_ptr<VTRemoteAsset>& GetRootAsset() const = 0; // 5
    virtual bool BuildURI(URI& out, const WideString& account, const WideString& name,
                          const std::string* resourcePath, const std::string* editURL) = 0; // 6
    virtual bool ConvertTextToURI(const std::string& text, RLRemoteServiceProgress* progress,
                                  URI* out) = 0;                        // 7
    virtual bool AcceptsURI(const URI& uri) = 0;                        // 8
    // This call and GetResourcePath can report failure through their bool, which the PMString
    // getters in slots 12 to 14 cannot.
    virtual bool GetEditURLUTF8(std::string& out, const URI& uri) = 0;  // 9
    virtual bool GetResourcePath(std::string& out, const URI& uri) = 0; // 10
    virtual bool ConvertFileToURI(const IDFile& file, RLRemoteServiceProgress* progress,
                                  URI* out) = 0;                         // 11
    virtual PMString& GetAccountName(PMString& out, const URI& uri) = 0; // 12
    virtual PMString& GetDisplayName(PMString& out, const URI& uri) = 0; // 13
    virtual PMString& GetEditURL(PMString& out, const URI& uri) = 0;     // 14
    virtual bool GetURIAccount(WideString& out, const URI& uri) = 0;     // 15
    virtual bool GetScriptAgentPath(IDFile& out, std::string_view action,
                                    RLRemoteServiceProgress* progress) = 0; // 16
    virtual CountedBlock* ConvertRawToICML(const CountedBlock* raw, const std::string& docInfo,
                                           const std::string& options,
                                           RLRemoteServiceProgress* progress) = 0; // 17
    virtual CountedBlock* ConvertICMLToRaw(std::string& docInfoOut, const CountedBlock* icml,
                                           const std::string& options,
                                           RLRemoteServiceProgress* progress) = 0; // 18
    // Eight string references stand in a row, so two swapped arguments still compile: name before
    // colour for doc1, doc2 and the conflict user, then import options before merge options. The
    // input blocks are const, so the merge comes back as the returned block and not inside one of
    // them.
    virtual CountedBlock* TransMergify(const CountedBlock* base, const CountedBlock* doc1,
                                       const CountedBlock* doc2, const std::string& doc1UserName,
                                       const std::string& doc1UserColor, const std::string& doc2UserName,
                                       const std::string& doc2UserColor, const std::string& conflictUserName,
                                       const std::string& conflictUserColor, const std::string& importOptions,
                                       const std::string& mergeOptions, const WideString& sessionID,
                                       RLRemoteServiceProgress* progress) = 0; // 19
    // The account is a non-const reference and may come back changed, so read it again afterwards
    // and pass a copy when the typed text must survive.
    virtual bool Login(WideString& account, const WideString& password, RLRemoteServiceProgress* progress,
                       WideString& sessionID) = 0; // 20
    virtual bool GetMetadata(VTRemoteAsset& out, const WideString& sessionID, const URI& uri,
                             RLRemoteServiceProgress* progress) = 0; // 21
    virtual bool GetFolderPath(WideString& out, const URI& uri, const WideString& sessionID,
                               RLRemoteServiceProgress* progress) = 0; // 22
    virtual CountedBlock* DownloadRaw(VTRemoteAsset& out, std::string& docInfo, const WideString& sessionID,
                                      const URI& uri, RLRemoteServiceProgress* progress) = 0; // 23
    virtual CountedBlock* TransMergifyAndUpload(const WideString& sessionID, const URI& uri,
                                                const CountedBlock* base, const CountedBlock* doc1,
                                                const std::string& docInfo, const std::string& importOptions,
                                                const std::string& mergeOptions,
                                                RLRemoteServiceProgress* progress,
                                                VTRemoteAsset& out) = 0; // 24
    // Takes no URI, since the document is yet to be created; its record comes back in the last
    // argument. Session, title and folder are all WideString, so a swap among them compiles.
    virtual CountedBlock* UploadNewDocument(const WideString& sessionID, const WideString& title,
                                            const WideString& folder, const CountedBlock* content,
                                            const std::string& docInfo, const std::string& importOptions,
                                            RLRemoteServiceProgress* progress, VTRemoteAsset& out) = 0; // 25
    // Null when there is no session at all; the caller owns the token.
    virtual RLRemoteServiceAsyncToken* StartGetMetadata(const URI& uri, const TimeTicks& lastModified,
                                                        const WideString& stamp, const URIList* impendingURIs,
                                                        const WideString& sessionID) = 0; // 26
    // Nothing until the token is done; a cancelled token gives code 2 and leaves the record.
    virtual void FinishGetMetadata(RLRemoteServiceAsyncToken* token, VTRemoteAsset& out,
                                   RLRemoteServiceStatus* status) = 0; // 27
    // Returns nothing, so a caller learns the outcome of a started request from FinishGetMetadata
    // and not from here.
    virtual void PollRequests() = 0;                                   // 28
    virtual void HandleAppMessage(const int32& message) = 0;           // 29
    virtual bool ExportCompanionPDF(const WideString& sessionID, const URI& uri,
                                    RLRemoteServiceProgress* progress, const IDFile& pdfFile,
                                    const WideString& title,
                                    std::string* companionIDOut) = 0; // 30
    // Gives back a URL where ExportCompanionPDF gives back an ID; both are plain strings, so the
    // compiler won't notice one used as the other.
    virtual bool FindCompanionPDF(const WideString& sessionID, const URI& uri,
                                  RLRemoteServiceProgress* progress,
                                  std::string* urlOut) = 0; // 31
};
