/*
 * Declares the link operations that callers reach through the utilities object, with UIDs going in
 * and coming out.
 */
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

    // The UID in out has a meaning only when kSuccess is returned; arguments that are refused
    // leave it untouched.
    ErrorCode CreateResource(IDataBase* database, const URI& uri, int32 clientID, const WideString& formatName,
                             UID& out) override;
    ErrorCode CreateLink(IDataBase* database, IPMUnknown* parent, int32 clientID, UID object, UID resource,
                         bool16 flag, UID& out) override;
    ErrorCode RemoveLinks(const UIDList& links, bool16 deleteResources, bool16 flag) override;
    ErrorCode MarkLinksUpToDate(const UIDList& links, bool16 upToDate) override;
    // False for a link that is already up to date.
    bool16 CanUpdateLink(const UIDRef& link) override;
};
} // namespace Host
