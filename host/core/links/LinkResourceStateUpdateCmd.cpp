/*
 * Runs the command that writes new values into a link resource; on failure it sets the global
 * error code and leaves the resource untouched.
 */
#include "links/LinkResourceStateUpdateCmd.h"

#include "ErrorUtils.h"
#include "ILinkResourceStateUpdateData.h"
#include "InterfacePtr.h"
#include "links/LinkObjects.h"

namespace Host
{
void LinkResourceStateUpdateCmd::Do()
{
    InterfacePtr<ILinkResourceStateUpdateData> data(this, UseDefaultIID());
    const ILinkResourceStateUpdateData::Values* values = data ? &data->Get() : nullptr;
    InterfacePtr<ILinkResource> resource(values ? values->database : nil, values ? values->resource : kInvalidUID,
                                         IID_ILINKRESOURCE);
    // The cast gives null for missing data, a missing resource or another implementation, so one
    // test covers them all, and past it values is non-null.
    auto* impl = dynamic_cast<LinkResourceImpl*>(resource.get());
    if (!impl)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    // A URI change (kind 1) carries the URI; every other change keeps the resource's.
    impl->SetValues(values->changeKind == 1 ? values->uri : impl->GetURI(), values->state, values->stamp,
                    values->modificationTime, values->size);
    impl->SetCheckStatus(ILinkResource::kChecked);
}
} // namespace Host
