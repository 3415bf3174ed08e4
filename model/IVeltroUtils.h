#pragma once
#include <string>

#include "IPMUnknown.h"
#include "PMString.h"
#include "WideString.h"
#include "model/VeltroID.h"

class IDFile;
class IDocument;
class IPMStream;
class ITextModel;
class IVeltroRemoteService;
class IVeltroUserData;
class RLRemoteServiceProgress;
class RLRemoteServiceStatus;
class UIDList;
class UIDRef;
class URI;
class VTRemoteAsset;

// The core's utilities on the host's utilities object, in slot order: the remote services,
// log-in and the session store, metadata, the story workflows, error reporting, options and
// the tests on links. Query operations return a reference the caller releases. No operation
// throws; lookups give nil, 0 or false, command-backed ones the command's error (1 when it
// cannot be made). A workflow not yet built answers its failure value.
class IVeltroUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROUTILS;

    virtual int32 CountRemoteServices() = 0;                           // 3
    virtual IVeltroRemoteService* QueryRemoteService(int32 index) = 0; // 4
    virtual IVeltroRemoteService* QueryRemoteServiceForText(const PMString& text,
                                                            RLRemoteServiceProgress& status,
                                                            URI* uri) = 0;            // 5
    virtual IVeltroRemoteService* QueryRemoteServiceForURI(const URI& uri) = 0;       // 6
    virtual IVeltroRemoteService* QueryRemoteServiceByID(const ClassID& service) = 0; // 7
    virtual const PMString& GetRemoteServiceName(const ClassID& service) = 0;         // 8
    virtual ClassID FindRemoteServiceID(const PMString& name) = 0;                    // 9
    virtual ClassID GetDefaultRemoteServiceID() = 0;                                  // 10
    // Hands an application message (257, 258, 3597) to every remote service.
    virtual void BroadcastAppMessage(int32 message) = 0; // 11

    // ---- Log-in and the session store.
    // 0 without a command when that password is stored already.
    [[nodiscard]] virtual ErrorCode StorePassword(const ClassID& service, const WideString& account,
                                                  const WideString& password) = 0; // 12
    // Remember -1 keeps the account's stored password and remember flag.
    [[nodiscard]] virtual ErrorCode StoreLogin(const ClassID& service, const WideString& account,
                                               const WideString& password, const WideString& sessionID,
                                               int32 remember) = 0;                          // 13
    virtual bool16 HasSession(const ClassID& service, const WideString& account) = 0; // 14
    // The back end may replace the account with the one it logged in.
    virtual bool Login(RLRemoteServiceProgress& status, const ClassID& service, WideString& account,
                       const WideString& password, bool16 remember) = 0; // 15
    virtual bool Relogin(const ClassID& service, const WideString& account, const WideString& password,
                         RLRemoteServiceProgress& status) = 0;                     // 16
    virtual bool EnsureSession(RLRemoteServiceProgress& status, const ClassID& service) = 0; // 17
    // An empty account logs out the active one and keeps its stored password.
    virtual bool Logout(const ClassID& service, const WideString& account) = 0; // 18
    virtual bool GetMetadata(VTRemoteAsset& out, const URI& uri, RLRemoteServiceProgress* progress) = 0; // 19

    // ---- Story workflows.
    [[nodiscard]] virtual ErrorCode ImportRemoteDocument(const URI& uri, const UIDRef& target, bool16 createLink,
                                                         bool16 replaceSelectedItem, int32 uiFlags,
                                                         bool16 convertQuotes, bool16 applyCJKGrid) = 0; // 20
    [[nodiscard]] virtual ErrorCode ExportStoryICML(IPMStream* stream, const UIDRef& story) = 0;        // 21
    virtual bool16 IsStoryBeingExported(const IPMUnknown* story) = 0;                                    // 22
    virtual bool IsStoryEditable(const IPMUnknown* object) = 0;                                          // 23
    // Out may be nil.
    [[nodiscard]] virtual ErrorCode ExportStoryAsNewDocument(URI* out, IDocument* document, const UIDRef& story,
                                                             IVeltroUserData* userData, const WideString& name,
                                                             const WideString& folder, bool16 createLink,
                                                             int32 uiFlags) = 0; // 24
    virtual bool16 GetDefaultDocumentName(WideString* out, ITextModel* story,
                                          const IVeltroUserData* userData) = 0;               // 25
    virtual bool CanUpdateOriginal(const UIDRef& link) = 0;                                   // 26
    [[nodiscard]] virtual ErrorCode UpdateOriginal(const UIDRef& link, int32 uiFlags) = 0;    // 27
    virtual bool16 HasLinkedEditableStory(const UIDList& stories) = 0;                        // 28
    [[nodiscard]] virtual ErrorCode ExportCompanionPDFs(const UIDList& stories, int32 uiFlags) = 0; // 29
    virtual bool HasCompanionPDF(const UIDList& stories) = 0;                                 // 30
    [[nodiscard]] virtual ErrorCode OpenCompanionPDFs(const UIDList& stories) = 0;            // 31

    // ---- Errors and options.
    // Makes a failed call the host's global error; returns the code set.
    virtual ErrorCode ReportServiceError(ErrorCode code, const PMString& key, const URI& uri,
                                         const RLRemoteServiceStatus& status) = 0;               // 32
    virtual bool GetStoredOptions(std::string& out, const IPMUnknown* holder) = 0;             // 33
    virtual void GetDefaultOptions(std::string& out, IDocument* document) = 0;                 // 34
    virtual bool RunOptionsScriptAgent(std::string& options, std::string& documentInfo, IDocument* document,
                                       IVeltroRemoteService* service, const std::string& method) = 0; // 35
    virtual bool Reserved1() = 0;                                                               // 36
    virtual bool Reserved2() = 0;                                                               // 37
    virtual bool16 HasOptionsHolder(const UIDRef& object) = 0;                                  // 38
    [[nodiscard]] virtual ErrorCode StoreOptions(const UIDRef& object, const std::string& options,
                                                 bool16 undoable) = 0;                          // 39
    virtual bool GetImportOptionsFolder(PMString& out) = 0;                                     // 40

    // ---- Links.
    virtual int32 CollectVeltroLinks(const UIDRef& document, UIDList* out) = 0; // 41
    virtual bool16 IsVeltroLink(const UIDRef& link) = 0;                        // 42
    virtual IVeltroRemoteService* QueryRemoteServiceForFile(const IDFile& file, RLRemoteServiceProgress* progress,
                                                            URI* out) = 0;                         // 43
    virtual bool16 IsVeltroLinkResource(const IPMUnknown* resource, bool16 viaLocalFile) = 0;  // 44
};
