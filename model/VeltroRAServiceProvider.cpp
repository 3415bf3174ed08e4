#include "CServiceProvider.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Announces its boss (a remote-service boss) as a remote-document service.
class VeltroRAServiceProvider final : public CServiceProvider
{
public:
    explicit VeltroRAServiceProvider(IPMUnknown* boss) : CServiceProvider(boss) {}

    void GetName(PMString* name) override
    {
        if (name)
            name->SetKey("1399RA");
    }
    ServiceID GetServiceID() override { return kVTRemoteAssetService; }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroRAServiceProvider, kVeltroRAServiceProviderImpl);
