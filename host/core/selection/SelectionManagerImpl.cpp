/*
 * Tracks what is selected in the session and turns it into lists of suite interfaces.
 * IntegratorSuiteImpl finds the manager on its own boss, asks it for the selection objects and
 * queries each for the wanted interface. With an empty selection the manager supplies a default
 * object instead. References travel with the lists: whoever receives the objects must release
 * them.
 */
#include "selection/SelectionManagerImpl.h"

#include "HostRuntime.h"
#include "HostSelectionIDs.h"
#include "IDocument.h"
#include "ImplementationRegistration.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "selection/SelectionTargets.h"
#include "session/DocumentManager.h"

namespace Host
{
namespace
{
const ImplementationRegistration kHostSelectionImplementations[] = {
    MakeImplementationRegistration<SelectionManagerImpl>(kSelectionManagerImpl),
    MakeImplementationRegistration<IntegratorSuiteImpl>(kIntegratorSuiteImpl),
};

// The context's defaults object with a reference: the front document's workspace, else the
// session workspace's root.
IPMUnknown* QueryDefaultSelectionObject()
{
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        return nil;
    // A front document settles the choice. If its workspace cannot be found the result is nil; the
    // session workspace is not tried in its place.
    if (Database* front = runtime->Documents().Front())
    {
        Boss* root = front->FindBoss(front->GetRootUID());
        const Boss::Instance* document = root ? root->Materialize(IID_IDOCUMENT) : nullptr;
        const UIDRef workspace =
            document ? static_cast<IDocument*>(document->object)->GetDocWorkSpace() : UIDRef();
        // Without a root or document the reference is a default one with no database, so this
        // comparison fails and no lookup is made.
        Boss* defaults = workspace.GetDataBase() == front ? front->FindBoss(workspace.GetUID()) : nullptr;
        if (!defaults)
            return nil;
        defaults->AddRef();
        return defaults;
    }
    Database* database = runtime->Workspace();
    Boss* root = database ? database->FindBoss(database->GetRootUID()) : nullptr;
    if (!root)
        return nil;
    root->AddRef();
    return root;
}
} // namespace

void SelectionManagerImpl::Select(std::vector<InterfacePtr<IPMUnknown>> objects)
{
    // The new list arrives by value and holds its own references, so an object that is in both the
    // old and the new selection survives this clear.
    fObjects.clear();
    for (InterfacePtr<IPMUnknown>& object : objects)
        if (object)
            fObjects.push_back(std::move(object));
}

std::vector<IPMUnknown*> SelectionManagerImpl::QuerySelectionObjects() const
{
    std::vector<IPMUnknown*> objects;
    if (fObjects.empty())
    {
        // With no default object either, the list stays empty, so callers must not count on one
        // entry.
        if (IPMUnknown* defaults = QueryDefaultSelectionObject())
            objects.push_back(defaults);
        return objects;
    }
    for (const InterfacePtr<IPMUnknown>& object : fObjects)
    {
        object->AddRef();
        objects.push_back(object.get());
    }
    return objects;
}

SuiteCollection IntegratorSuiteImpl::CreateObjectList(PMIID interfaceID) const
{
    // Works because both interfaces are added to the same session boss in
    // RegisterHostSelectionObjects.
    InterfacePtr<ISelectionManager> manager(this, IID_ISELECTIONMANAGER);
    std::vector<IPMUnknown*> entries;
    if (!manager)
        return SuiteCollection();
    for (IPMUnknown* object : static_cast<SelectionManagerImpl*>(manager.get())->QuerySelectionObjects())
    {
        // The interface is queried before the object is released, since that release may drop the
        // last reference. An object without the interface still adds an entry, a nil one, so
        // positions match the selection order.
        entries.push_back(object->QueryInterface(interfaceID));
        object->Release();
    }
    return SuiteCollection(entries);
}

SelectionManagerImpl* CurrentSelection()
{
    Runtime* runtime = Runtime::Current();
    Boss* session = runtime ? runtime->SessionBoss() : nullptr;
    // No reference is added on this path, so the caller borrows the manager and must not release
    // it.
    const Boss::Instance* instance = session ? session->Materialize(IID_ISELECTIONMANAGER) : nullptr;
    return instance ? static_cast<SelectionManagerImpl*>(instance->object) : nullptr;
}

void RegisterHostSelectionObjects(ObjectModel& model)
{
    // The model receives the address of each node; the table has static storage, so those
    // addresses stay valid for the whole program.
    for (const ImplementationRegistration& node : kHostSelectionImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    RegisterHostSelectionTargets(model);
    // The selection sits with the active context on the session.
    model.AddInterfaces(kSessionBoss, kHostPluginID,
                        {{IID_ISELECTIONMANAGER, kSelectionManagerImpl, kHostPluginID},
                         {IID_IINTEGRATORSUITE, kIntegratorSuiteImpl, kHostPluginID}},
                        nullptr);
}
} // namespace Host
