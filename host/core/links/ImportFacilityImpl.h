#pragma once
#include "CPMUnknown.h"
#include "IImportFacility.h"
#include "UIDRef.h"

class IPMStream;

namespace Host
{
// kImportFacilityImpl: imports a URI through the provider of its scheme and the first import
// provider that reads the stream. Failures are the global error: the handler's or a provider's
// own, else kNoLinkResourceProviderError or kNoImportProviderError; 1 without a database.
class ImportFacilityImpl final : public CPMUnknown<IImportFacility>
{
public:
    explicit ImportFacilityImpl(IPMUnknown* boss) : CPMUnknown<IImportFacility>(boss) {}

    bool16 CanWork() const override { return kTrue; }
    void Import(const URI& uri, IDataBase* database, bool16 replaceSelectedItem, int32 uiFlags, int32 fixedOne,
                bool16 convertQuotes, bool16 applyCJKGrid) override;

    // The story the last import made (null when it failed).
    const UIDRef& GetImportedItem() const { return fImported; }

private:
    UIDRef fImported;
};

// A read stream for the URI from the provider of its scheme, with a reference; nil (and the
// global error set) when no provider serves the scheme or the handler gives none.
IPMStream* QueryReadStreamForURI(const UIDRef& resource, const URI& uri);
} // namespace Host
