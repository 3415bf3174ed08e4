#include "CPMUnknown.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinkResourceHelperHandler.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// The host plug-in whose resources hold the state icons.
constexpr int32 kIconPlugInID = 35841;
constexpr int32 kStateIconKind = 10;

void SetIcon(LinkStateIcon& out, int32 iconID, int32 weight)
{
    out.iconID = iconID;
    out.pluginID = kIconPlugInID;
    out.weight = weight;
    out.kind = kStateIconKind;
    out.tip = PMString();
}

// The Links panel's icons of a "VTGDocs" resource, by its state and, for a link's row, by
// whether that link is out of date.
class VTGDocsLinkResourceHelperHandler final : public CPMUnknown<ILinkResourceHelperHandler>
{
public:
    explicit VTGDocsLinkResourceHelperHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHelperHandler>(boss) {}

    // States 1 to 4 have their own icons; any other (current) shows the link's row as out of
    // date when it is, else by how the state was last learnt.
    void GetStateIcon(LinkStateIcon& out, const UIDRef& resource, int32, const ILink* link) override
    {
        InterfacePtr<ILinkResource> linkResource(resource, IID_ILINKRESOURCE);
        if (!linkResource)
            return SetIcon(out, 0, 10);
        switch (linkResource->GetState())
        {
        case ILinkResource::kMissing:
            return SetIcon(out, 502, 15);
        case ILinkResource::kStatusUnknown:
            return SetIcon(out, 516, 10);
        case ILinkResource::kOutOfDate:
            return SetIcon(out, 518, 0);
        case ILinkResource::kInaccessible:
            return SetIcon(out, 500, 20);
        default:
            break;
        }
        if (link && !link->IsUpToDate())
            return SetIcon(out, 506, 25);
        switch (linkResource->GetCheckStatus())
        {
        case ILinkResource::kChecked:
            return SetIcon(out, 514, 10);
        case ILinkResource::kChecking:
            return SetIcon(out, 512, 10);
        default:
            return SetIcon(out, 520, 10);
        }
    }
    void GetSecondaryStateIcon(LinkStateIcon& out, const UIDRef& resource, int32, const ILink* link) override
    {
        InterfacePtr<ILinkResource> linkResource(resource, IID_ILINKRESOURCE);
        if (!linkResource)
            return SetIcon(out, 0, 10);
        if (linkResource->GetState() == ILinkResource::kMissing)
            return SetIcon(out, 1020, 15);
        if (link && !link->IsUpToDate())
            return SetIcon(out, 1010, 25);
        SetIcon(out, 1000, 10);
    }
    PMString GetStateDescription(const UIDRef&) override { return PMString(); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTGDocsLinkResourceHelperHandler, kVTGDocsLinkResourceHelperHandlerImpl);
