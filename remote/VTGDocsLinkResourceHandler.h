#pragma once
#include "CPMUnknown.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "IPMStream.h"

// A stored folder path's last element (the document's own title), and the whole path for the
// Links panel: elements joined by " › ", a leading "Drive" shown as the shared drives' text.
WideString LastFolderPathElement(const WideString& folderPath);
WideString LongFolderPathName(const WideString& folderPath);

// The Links machinery's questions about a "VTGDocs" resource: names from the URI (or the
// folder path the rebase stored), stamp equivalence, and a lazily downloading read stream that
// is kept for the next request of the same resource while it is current. A kept stream is
// dropped by the session's callback (310) two minutes after it was last handed out.
class VTGDocsLinkResourceHandler final : public CPMUnknown<ILinkResourceHandler>
{
public:
    explicit VTGDocsLinkResourceHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}
    // Unregisters the expiry callback when it was registered; releases the kept stream.
    ~VTGDocsLinkResourceHandler();

    bool16 Init(const UIDRef&, const URI&) override { return kTrue; }
    bool16 HasResourcePath(const UIDRef& resource, const URI& uri) override;
    bool16 IsSameResource(const URI& a, const URI& b) override;
    WideString GetShortName(const UIDRef& resource, const URI& uri, bool16 forUI) override;
    WideString GetLongName(const UIDRef& resource, const URI& uri, bool16 forUI) override;
    bool16 AreEquivalentStamps(const WideString& a, const WideString& b) override;
    bool16 HasAccount(const UIDRef& resource, const URI& uri) override;
    // Reuses the cached stream only for the same resource and URI while its download has not
    // failed and, once both have a stamp, while the resource's stamp is equivalent to the
    // downloaded version's; otherwise makes a new one. The stream comes back at its start.
    // Nil, with the global error 29442 and "1399GCF", when none can be made.
    IPMStream* CreateReadStream(const UIDRef& resource, const URI& uri) override;

    // Opens the edit URL in the default browser when no application is chosen and the URL is
    // an https one (a URI's edit URL comes from the document and could name anything). 0 always.
    ErrorCode OpenInEditor(const UIDRef& resource, const URI& uri, const ApplicationInfo& application) override;

    // Ms of the system tick when the cached stream was last handed out; 0 without one.
    uint64 GetStreamTick() const { return fStreamTick; }

    // A stream handed out more than this long ago is stale on a pass numbered above 1.
    static constexpr uint64 kStreamLifetimeMilliseconds = 119999;

private:
    bool IsCachedStreamCurrent(const UIDRef& resource, const URI& uri) const;
    void DropCachedStream();
    // Registers ExpireCachedStream at the session's callbacks the first time; later calls do nothing.
    void InstallStreamExpiryCallback();
    // The session's callback: drops the kept stream when it is stale for the pass's number.
    static void ExpireCachedStream(void* handler, int32 number);
    // A stream is kept and either its download failed, or the number is above 1 and the
    // stream's lifetime has passed since it was handed out.
    bool IsCachedStreamStale(int32 number) const;

    InterfacePtr<IPMStream> fCachedStream;
    uint64 fStreamTick = 0;
    bool fExpiryCallbackInstalled = false;
};
