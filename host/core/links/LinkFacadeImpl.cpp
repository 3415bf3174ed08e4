#include "links/LinkFacadeImpl.h"

#include "ILink.h"
#include "InterfacePtr.h"

namespace Host
{
ErrorCode LinkFacadeImpl::MarkLinksUpToDate(const UIDList& links, bool16 upToDate)
{
    for (int32 i = 0; i < links.Length(); ++i)
    {
        InterfacePtr<ILink> link(links.GetRef(i), IID_ILINK);
        if (link)
            link->SetUpToDate(upToDate ? kTrue : kFalse);
    }
    return kSuccess;
}
} // namespace Host
