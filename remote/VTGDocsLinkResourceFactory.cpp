/*
 * Connects the "VTGDocs" scheme name to the boss class that serves its resources. The factory
 * keeps no state of its own: both creation methods make an object of the same boss class and
 * differ only in the interface they ask it for.
 */
#include "CPMUnknown.h"
#include "ILinkResourceFactory.h"
#include "IObjectModel.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// The provider of the "VTGDocs" scheme: makes the handler objects of its resources.
class VTGDocsLinkResourceFactory final : public CPMUnknown<ILinkResourceFactory>
{
public:
    explicit VTGDocsLinkResourceFactory(IPMUnknown* boss) : CPMUnknown<ILinkResourceFactory>(boss) {}

    void GetSchemes(std::vector<WideString>& out) const override
    {
        // The list is replaced, not extended, so earlier entries of the caller's are lost.
        out.clear();
        out.emplace_back("VTGDocs");
    }
    IPMUnknown* CreateHandler() const override
    {
        return CreateObject(kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHANDLER);
    }
    IPMUnknown* CreateHelperHandler() const override
    {
        return CreateObject(kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHELPERHANDLER);
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTGDocsLinkResourceFactory, kVTGDocsLinkResourceFactoryImpl);
