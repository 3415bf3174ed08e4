/*
 * Carries out the two metadata commands by finding the target object and handing it the command's
 * data. Either one sets the global error code to kFailure and changes nothing when its target or
 * needed data is missing.
 */
#include "text/StoryMetadataCmds.h"

#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "text/StoryMetadataImpls.h"

namespace Host
{
void SetMetadataCmd::Do()
{
    InterfacePtr<IMetadataCmdData> data(this, UseDefaultIID());
    InterfacePtr<IMetadataObject> object(data ? data->GetObject() : UIDRef::gNull, IID_IMETADATAOBJECT);
    // Merge belongs to the class, not the interface. The cast of a null pointer is null, so one
    // test covers a missing object and another implementation.
    auto* impl = dynamic_cast<MetadataObjectImpl*>(object.get());
    if (!impl)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    impl->Merge(data->GetFields());
}

void SetStorySourceCmd::Do()
{
    const UIDList* items = GetItemList();
    InterfacePtr<IStringData> path(this, UseDefaultIID());
    InterfacePtr<IBoolData> localFile(this, UseDefaultIID());
    InterfacePtr<IStorySource> source(items && items->Length() > 0 ? items->GetRef(0) : UIDRef::gNull,
                                      IID_ISTORYSOURCE);
    auto* impl = dynamic_cast<StorySourceImpl*>(source.get());
    if (!impl || !path)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    // The path is required, but missing boolean data just means that the source is not a local
    // file.
    impl->Set(path->Get(), localFile && localFile->Get() ? kTrue : kFalse);
}
} // namespace Host
