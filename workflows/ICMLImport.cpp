/*
 * Runs the host's ICML import provider on a stream and turns its outcome into one error code. The
 * provider reports through the global error, which is read right after the import and cleared on
 * failure, so the caller learns of it only from the returned code. A successful import must also
 * have produced an object with a text model; anything else is deleted.
 */
#include "workflows/ICMLImport.h"

#include <exception>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IFormatType.h"
#include "IImportProvider.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "ISession.h"
#include "ITextModel.h"
#include "InterfacePtr.h"

namespace
{
// The InCopy markup format, as the ICML provider is told what it reads.
class PXInCopyXMLMarkupFormatType final : public IFormatType
{
public:
    void* QueryFormatInterface(int32) const override { return nullptr; }
    uint32 GetFileType() const override { return 0; }
    int32 GetCreator() const override { return 0; }
    void GetExtension(PMString& out) const override { out = PMString("icml"); }
};

// The caller owns the returned reference; nil when the registry, the service or the interface is
// missing.
IImportProvider* QueryICMLImportProvider()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IK2ServiceRegistry> registry(session, IID_IK2SERVICEREGISTRY);
    if (!registry)
        return nil;
    InterfacePtr<IK2ServiceProvider> provider(
        registry->QueryServiceProviderByClassID(kICMLImportService, kICMLImportProviderBoss));
    return provider ? static_cast<IImportProvider*>(provider->QueryInterface(IID_IICMLIMPORTPROVIDER)) : nil;
}
} // namespace

ErrorCode ImportICMLIntoStory(UIDRef& story, IPMStream* stream, IDataBase* database, const UIDRef& target)
{
    InterfacePtr<IImportProvider> provider(QueryICMLImportProvider());
    if (!provider)
    {
        ErrorUtils::PMClearGlobalError();
        return kFailure;
    }
    // A target without its own database is taken to lie in the import's database.
    const UIDRef targetRef(target.GetDataBase() ? target.GetDataBase() : database, target.GetUID());
    ErrorCode result = kSuccess;
    try
    {
        const PXInCopyXMLMarkupFormatType format;
        // The answer is dropped, so a refusal here does not stop the import.
        static_cast<void>(provider->CanImportFile(&format));
        provider->ImportThis(database, stream, 0, &story, &targetRef, nil);
        result = ErrorUtils::PMGetGlobalErrorCode();
    }
    catch (const std::exception&)
    {
        // Set in place of the global error, which the block below then clears.
        result = kICMLHostExceptionError;
    }
    if (result != kSuccess)
    {
        ErrorUtils::PMClearGlobalError();
        return result;
    }
    CmdUtils::ProcessScheduledCmds(3);
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    if (!text)
    {
        // The no-story error is returned whether or not the delete succeeds.
        static_cast<void>(DeleteImportedItem(story));
        return kICMLImportNoStoryError;
    }
    return kSuccess;
}

ErrorCode DeleteImportedItem(const UIDRef& item)
{
    IDataBase* database = item.GetDataBase();
    if (!database)
        return kFailure;
    // This host deletes objects directly: it has no delete command for imported items.
    return database->DeleteUID(item.GetUID()) ? kSuccess : kFailure;
}
