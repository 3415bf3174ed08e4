#pragma once
#include "CPMUnknown.h"
#include "ILinkFacade.h"

namespace Host
{
// kLinkFacadeImpl, on the utilities object.
class LinkFacadeImpl final : public CPMUnknown<ILinkFacade>
{
public:
    explicit LinkFacadeImpl(IPMUnknown* boss) : CPMUnknown<ILinkFacade>(boss) {}
    ErrorCode MarkLinksUpToDate(const UIDList& links, bool16 upToDate) override;
};
} // namespace Host
