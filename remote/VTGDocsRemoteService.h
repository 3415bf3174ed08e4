/*
 * Declares the object through which links and documents reach the Google Docs back end. Login
 * yields a session ID, which the metadata, download and upload calls take along with a link URI or
 * a title. Metadata can also be fetched asynchronously: StartGetMetadata returns a token,
 * PollRequests lets the RPC events proceed, and FinishGetMetadata turns the token into an asset
 * and a status. The state declared here is small: a name and a root asset set up by the
 * constructor, and a counter of application messages.
 */
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "CPMUnknown.h"
#include "PMString.h"
#include "remote/IVeltroRemoteService.h"

// A forward declaration is enough for the shared_ptr member and the reference parameters; code
// that creates an asset or looks inside one needs the full type.
class VTRemoteAsset;

// The Google Docs service: the client of the back end's "gdocs" methods and the reader and
// builder of "VTGDocs" link URIs. Lives on the remote-service boss beside its service provider.
class VTGDocsRemoteService final : public CPMUnknown<IVeltroRemoteService>
{
public:
    explicit VTGDocsRemoteService(IPMUnknown* boss);
    ~VTGDocsRemoteService();

    // Writes the service's boss class into out and returns that same reference, so the call can be
    // used inside an expression.
    ClassID& GetServiceID(ClassID& out) const override;
    const PMString& GetServiceName() const override { return fName; }
    // The reference points at the service's own member. Copy the shared_ptr to keep the asset
    // beyond the service's lifetime.
    const std::shared_ptr<VTRemoteAsset>& GetRootAsset() const override { return fRootAsset; }
    bool BuildURI(URI& out, const WideString& account, const WideString& name,
                  const std::string* resourcePath, const std::string* editURL) override;
    bool ConvertTextToURI(const std::string& text, RLRemoteServiceProgress* progress, URI* out) override;
    bool AcceptsURI(const URI& uri) override;
    bool GetEditURLUTF8(std::string& out, const URI& uri) override;
    bool GetResourcePath(std::string& out, const URI& uri) override;
    bool ConvertFileToURI(const IDFile& file, RLRemoteServiceProgress* progress, URI* out) override;
    PMString& GetAccountName(PMString& out, const URI& uri) override;
    PMString& GetDisplayName(PMString& out, const URI& uri) override;
    PMString& GetEditURL(PMString& out, const URI& uri) override;
    bool GetURIAccount(WideString& out, const URI& uri) override;
    // Passes the action on with the fixed service name "gdocs"; the result is that of the shared
    // fetch function.
    bool GetScriptAgentPath(IDFile& out, std::string_view action, RLRemoteServiceProgress* progress) override;
    // The docInfo text accompanies the content: it is an input here and an output of
    // ConvertICMLToRaw.
    CountedBlock* ConvertRawToICML(const CountedBlock* raw, const std::string& docInfo,
                                   const std::string& options, RLRemoteServiceProgress* progress) override;
    CountedBlock* ConvertICMLToRaw(std::string& docInfoOut, const CountedBlock* icml,
                                   const std::string& options, RLRemoteServiceProgress* progress) override;
    // Eight neighbouring parameters are plain strings, so the compiler does not notice two given
    // in the wrong order.
    CountedBlock* TransMergify(const CountedBlock* base, const CountedBlock* doc1, const CountedBlock* doc2,
                               const std::string& doc1UserName, const std::string& doc1UserColor,
                               const std::string& doc2UserName, const std::string& doc2UserColor,
                               const std::string& conflictUserName, const std::string& conflictUserColor,
                               const std::string& importOptions, const std::string& mergeOptions,
                               const WideString& sessionID, RLRemoteServiceProgress* progress) override;
    // The account is a non-const reference, so the caller's text may be changed by the call.
    bool Login(WideString& account, const WideString& password, RLRemoteServiceProgress* progress,
               WideString& sessionID) override;
    bool GetMetadata(VTRemoteAsset& out, const WideString& sessionID, const URI& uri,
                     RLRemoteServiceProgress* progress) override;
    bool GetFolderPath(WideString& out, const URI& uri, const WideString& sessionID,
                       RLRemoteServiceProgress* progress) override;
    CountedBlock* DownloadRaw(VTRemoteAsset& out, std::string& docInfo, const WideString& sessionID,
                              const URI& uri, RLRemoteServiceProgress* progress) override;
    // Takes a single edited document beside the base, where TransMergify takes two, and has no
    // parameters for user names or colours.
    CountedBlock* TransMergifyAndUpload(const WideString& sessionID, const URI& uri, const CountedBlock* base,
                                        const CountedBlock* doc1, const std::string& docInfo,
                                        const std::string& importOptions, const std::string& mergeOptions,
                                        RLRemoteServiceProgress* progress, VTRemoteAsset& out) override;
    CountedBlock* UploadNewDocument(const WideString& sessionID, const WideString& title,
                                    const WideString& folder, const CountedBlock* content,
                                    const std::string& docInfo, const std::string& importOptions,
                                    RLRemoteServiceProgress* progress, VTRemoteAsset& out) override;
    RLRemoteServiceAsyncToken* StartGetMetadata(const URI& uri, const TimeTicks& lastModified,
                                                const WideString& stamp, const URIList* impendingURIs,
                                                const WideString& sessionID) override;
    void FinishGetMetadata(RLRemoteServiceAsyncToken* token, VTRemoteAsset& out,
                           RLRemoteServiceStatus* status) override;
    // Runs one poll of the RPC events, which are not tied to a particular token.
    void PollRequests() override;
    // Counts messages 258 and 3597 and ignores others: after 258, 5 and 3597 a fresh service's
    // count is 2.
    void HandleAppMessage(const int32& message) override;
    bool ExportCompanionPDF(const WideString& sessionID, const URI& uri, RLRemoteServiceProgress* progress,
                            const IDFile& pdfFile, const WideString& title,
                            std::string* companionIDOut) override;
    bool FindCompanionPDF(const WideString& sessionID, const URI& uri, RLRemoteServiceProgress* progress,
                          std::string* urlOut) override;

    // A pasted text's or a shortcut file's document as a link URI: a typed document directly,
    // any other through the back end, which reports its type and canonical URI.
    bool BuildURIForDocument(URI& out, const std::string& type, const std::string& id,
                             const std::string& name, const std::string& account, const std::string& url,
                             RLRemoteServiceProgress* progress);

    // Grows when the user comes back to the application, not on leaving it. A difference between
    // two readings shows that this happened in between.
    int32 GetSwitchOutCount() const { return fSwitchOutCount.load(std::memory_order_relaxed); }

private:
    // Holds a string key set in the constructor.
    PMString fName;
    std::shared_ptr<VTRemoteAsset> fRootAsset;
    // Atomic, so it can be read and raised from different threads without a lock. The relaxed
    // order makes the count itself reliable but publishes no other data along with it.
    std::atomic<int32> fSwitchOutCount{0};
};

// Folder paths stop after this many folders, deeper than any drive nests them.
constexpr int32 kVTLongestFolderPath = 100;
// The separator of a folder path's titles.
constexpr UTF16TextChar kVTFolderPathSeparator = 0xE00B;
