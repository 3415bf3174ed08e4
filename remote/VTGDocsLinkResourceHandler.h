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
// is kept for the next request of the same resource while it is current.
class VTGDocsLinkResourceHandler final : public CPMUnknown<ILinkResourceHandler>
{
public:
    explicit VTGDocsLinkResourceHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}

    bool16 Init(const UIDRef&, const URI&) override { return kTrue; }
    bool16 HasResourcePath(const UIDRef& resource, const URI& uri) override;
    bool16 IsSameResource(const URI& a, const URI& b) override;
    WideString GetShortName(const UIDRef& resource, const URI& uri, bool16 forUI) override;
    WideString GetLongName(const UIDRef& resource, const URI& uri, bool16 forUI) override;
    bool16 AreEquivalentStamps(const WideString& a, const WideString& b) override;
    bool16 HasAccount(const UIDRef& resource, const URI& uri) override;
    // Reuses the cached stream only for the same resource and URI while its download has not
    // failed; otherwise makes a new one. Nil, with the global error 29442 and "1399GCF", when none can be made.
    IPMStream* CreateReadStream(const UIDRef& resource, const URI& uri) override;

    // Opens the edit URL in the default browser when no application is chosen and the URL is
    // an https one (a URI's edit URL comes from the document and could name anything). 0 always.
    ErrorCode OpenInEditor(const UIDRef& resource, const URI& uri, const ApplicationInfo& application) override;

    // Ms of the system tick when the cached stream was last handed out; 0 without one.
    uint64 GetStreamTick() const { return fStreamTick; }

private:
    bool IsCachedStreamCurrent(const UIDRef& resource, const URI& uri) const;

    InterfacePtr<IPMStream> fCachedStream;
    uint64 fStreamTick = 0;
};
