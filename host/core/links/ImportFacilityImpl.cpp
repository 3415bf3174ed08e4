/*
 * Imports the content of a URI into a document and, when the document's preferences ask for it,
 * links the resulting story to its source. Import first finds or makes the link resource, because
 * the stream handler is given it, then opens the stream and offers it to the registered import
 * providers in turn. Each way out after that either links the resource or passes it to
 * DropUnlinkedResource. Success is judged by the global error code, so that code must be clear
 * when Import is called.
 */
#include "links/ImportFacilityImpl.h"

#include <vector>

#include "ErrorUtils.h"
#include "IImportProvider.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "ILinkResourceHandler.h"
#include "IPMStream.h"
#include "ISession.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ITextImportPreferences.h"
#include "InterfacePtr.h"
#include "ILink.h"
#include "links/LinkObjects.h"
#include "selection/SelectionTargets.h"
#include "links/LinkResourceHandlers.h"

namespace Host
{
namespace
{
// The interface comes with a reference, which the caller must release; nil without a session.
IK2ServiceRegistry* QueryRegistry()
{
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IK2ServiceRegistry*>(session->QueryInterface(IID_IK2SERVICEREGISTRY)) : nil;
}

// The setting is the document's own, read from its workspace; a missing document or preference
// counts as no.
bool LinksPlacedTextFiles(IDataBase* database)
{
    InterfacePtr<IDocument> document(database, database->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<ITextImportPreferences> preferences(document ? document->GetDocWorkSpace() : UIDRef::gNull,
                                                     IID_ITEXTIMPORTPREFERENCES);
    return preferences && preferences->GetLinkPlacedTextFiles();
}

// A resource made for an import that ends without a link is not kept.
void DropUnlinkedResource(const UIDRef& resource)
{
    InterfacePtr<ILinkManager> manager(resource.GetDataBase(),
                                       resource.GetDataBase() ? resource.GetDataBase()->GetRootUID() : kInvalidUID,
                                       IID_ILINKMANAGER);
    // A resource that was in the document before the import may have links from other stories; it
    // is deleted only when the list comes back empty.
    UIDList links;
    if (manager)
        manager->QueryLinksOfResource(resource.GetUID(), 0, links);
    if (manager && links.Length() == 0)
        resource.GetDataBase()->DeleteUID(resource.GetUID());
}

// The story's link goes to the resource: links of the story to other resources are dropped
// (with their resources when nothing else links them), so that a story placed into shows one
// document. A link it already has to the resource is up to date with what was just imported.
void LinkStoryTo(IDataBase* database, UID story, const UIDRef& resource)
{
    InterfacePtr<ILinkManager> manager(database, database->GetRootUID(), IID_ILINKMANAGER);
    bool linked = false;
    // Links to drop are gathered first and deleted after the loop, because GetNthLink counts over
    // the links that exist at that moment and a deletion would shift the indexes.
    std::vector<std::pair<UID, UID>> others;
    for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
    {
        InterfacePtr<ILink> link(database, manager->GetNthLink(i), IID_ILINK);
        if (!link || link->GetObject() != story)
            continue;
        if (link->GetResource() == resource.GetUID())
        {
            linked = true;
            link->SetUpToDate(kTrue);
        }
        else
            others.emplace_back(manager->GetNthLink(i), link->GetResource());
    }
    for (const auto& [link, other] : others)
    {
        // The link goes before its resource is checked, or it would still count as a user of it.
        // If two dropped links share a resource, the first pass keeps the resource and the second
        // deletes it.
        database->DeleteUID(link);
        DropUnlinkedResource(UIDRef(database, other));
    }
    if (!linked)
        CreateLink(database, story, resource.GetUID());
}

void SetErrorUnlessSet(ErrorCode code)
{
    // Keeps an earlier, more specific code from being replaced by a general one.
    if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
        ErrorUtils::PMSetGlobalErrorCode(code);
}
} // namespace

IPMStream* QueryReadStreamForURI(const UIDRef& resource, const URI& uri)
{
    InterfacePtr<ILinkResourceHandler> handler(QueryLinkResourceHandler(uri));
    if (!handler)
    {
        ErrorUtils::PMSetGlobalErrorCode(kNoLinkResourceProviderError);
        return nil;
    }
    // The handler may set its own error when it gives no stream; kFailure is only the fallback.
    IPMStream* stream = handler->CreateReadStream(resource, uri);
    if (!stream)
        SetErrorUnlessSet(kFailure);
    return stream;
}

void ImportFacilityImpl::Import(const URI& uri, IDataBase* database, bool16 replaceSelectedItem, int32 uiFlags,
                                int32, bool16, bool16)
{
    // Cleared first, so that a failed import doesn't leave the story of the previous one to be
    // read by GetImportedItem.
    fImported = UIDRef::gNull;
    if (!database)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    const UIDRef resource = FindOrCreateLinkResource(database, uri);
    InterfacePtr<IPMStream> stream(QueryReadStreamForURI(resource, uri));
    if (!stream)
    {
        DropUnlinkedResource(resource);
        return;
    }
    InterfacePtr<IK2ServiceRegistry> registry(QueryRegistry());
    for (int32 i = 0, count = registry ? registry->GetServiceProviderCount(kImportProviderService) : 0; i < count;
         ++i)
    {
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kImportProviderService, i));
        InterfacePtr<IImportProvider> importer(provider, UseDefaultIID());
        // Only a provider that claims a full import is used; any lesser answer passes the stream
        // on to the next one.
        if (!importer || importer->CanImportStream(stream.get()) != IImportProvider::kFullImport)
            continue;
        UIDRef imported;
        PMString formatName;
        const UIDRef selected = replaceSelectedItem ? SelectedTextStory(database) : UIDRef::gNull;
        // The first provider that accepts ends the search: if its import fails, no other is tried.
        // It gets a nil target unless replacement was asked for and a text story is selected.
        importer->ImportThis(database, stream.get(), uiFlags, &imported, selected.IsNull() ? nil : &selected,
                             &formatName);
        if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
            fImported = imported;
        // With linking off or nothing imported, the resource goes again unless another link uses
        // it.
        if (!fImported.IsNull() && LinksPlacedTextFiles(database))
            LinkStoryTo(database, fImported.GetUID(), resource);
        else
            DropUnlinkedResource(resource);
        return;
    }
    // Reached when no provider took the stream, or when there is no registry.
    DropUnlinkedResource(resource);
    SetErrorUnlessSet(kNoImportProviderError);
}
} // namespace Host
