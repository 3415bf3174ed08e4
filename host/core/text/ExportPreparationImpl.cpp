/*
 * Remembers that a story was prepared for export and withdraws that once its text model counts
 * another change. Prepare stores three change counters, and QueryPrepared hands out the interface
 * while all of them still match. QueryExportPreparation leads a request to that object if it comes
 * from the export's scripting client, which is recognised by the class of the object carrying the
 * script engine. Registration at the end binds these implementations to the story classes, the
 * script manager and the utilities object.
 */
#include "text/ExportPreparationImpl.h"

#include "HostStoryExportIDs.h"
#include "IDataBase.h"
#include "ITextModel.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "objects/ObjectModel.h"
#include "scripting/ScriptObjects.h"
#include "text/NestedStories.h"

namespace Host
{
namespace
{
// The persistent form is for the two implementations whose ReadWrite stores data.
const ImplementationRegistration kStoryExportImplementations[] = {
    MakePersistentImplementationRegistration<OwnedItemsImpl>(kOwnedItemsImpl),
    MakePersistentImplementationRegistration<NoteImpl>(kNoteImpl),
    MakeImplementationRegistration<ExportPreparationImpl>(kExportPreparationImpl),
    MakeImplementationRegistration<ExportPreparationClassImpl>(kExportPreparationClassImpl),
    MakeImplementationRegistration<ExportPreparationObjectImpl>(kExportPreparationObjectImpl),
    MakeImplementationRegistration<DocumentUtilsImpl>(kDocumentUtilsImpl),
    MakeImplementationRegistration<ScriptEngineImpl>(kScriptEngineImpl),
};
} // namespace

bool ExportPreparationObjectImpl::Counters(int32 (&out)[3]) const
{
    InterfacePtr<ITextModel> text(this, UseDefaultIID());
    if (!text)
        return false;
    out[0] = text->GetTextChangeCount();
    out[1] = text->GetFormatChangeCount();
    out[2] = text->GetOtherChangeCount();
    return true;
}

void ExportPreparationObjectImpl::Prepare(IPMUnknown* object, int32 depth)
{
    // Only the object itself can be prepared. The databases are compared too, because a UID
    // identifies an object just within its own database. A refused call leaves an earlier
    // preparation standing.
    const UID self = ::GetUID(this);
    if (depth < 1 || !object || self == kInvalidUID || ::GetUID(object) != self ||
        ::GetDataBase(object) != ::GetDataBase(this))
        return;
    // Without a text model this also cancels an earlier preparation.
    fPrepared = Counters(fCounters);
}

IPMUnknown* ExportPreparationObjectImpl::QueryPrepared() const
{
    int32 now[3];
    // Counters must run before the comparisons, since it fills the array. If 5, 2, 0 were stored,
    // one more text change gives 6, 2, 0 and the answer is nil.
    if (!fPrepared || !Counters(now) || now[0] != fCounters[0] || now[1] != fCounters[1] || now[2] != fCounters[2])
        return nil;
    return QueryInterface(IID_IEXPORTPREPARATIONOBJECT);
}

IPMUnknown* DocumentUtilsImpl::QueryExportPreparation(const ScriptInfo::RequestContext& context,
                                                      IPMUnknown* object)
{
    // The class interface is asked for just as a sign that the object can be prepared; the
    // temporary pointer releases it again.
    if (!context.IsValid() || context.engine.client != kExportScriptManagerBoss || !object ||
        !InterfacePtr<IExportPreparationClass>(object, UseDefaultIID()))
        return nil;
    return object->QueryInterface(IID_IEXPORTPREPARATIONOBJECT);
}

ScriptInfo::EngineContext ScriptEngineImpl::GetEngineContext() const
{
    // On kExportScriptManagerBoss this yields the very client that QueryExportPreparation tests
    // for.
    return ScriptInfo::EngineContext{::GetClass(this)};
}

void RegisterHostStoryExportObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kStoryExportImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    const std::vector<InterfaceBinding> storyBindings = {
        {IID_IOWNEDITEMS, kOwnedItemsImpl, kHostPluginID},
        {IID_IEXPORTPREPARATION, kExportPreparationImpl, kHostPluginID},
        {IID_IEXPORTPREPARATIONCLASS, kExportPreparationClassImpl, kHostPluginID},
        {IID_IEXPORTPREPARATIONOBJECT, kExportPreparationObjectImpl, kHostPluginID}};
    for (const ClassID story : {kTextStoryBoss, kLockedStoryBoss, kNestedStoryBoss})
        model.AddInterfaces(story, kHostPluginID, storyBindings, nullptr);
    // Notes are created under a UID in a database, so their class has the persistence interface
    // beside its data.
    const ClassDefinition classes[] = {
        {kNoteBoss,
         kInvalidClass,
         kHostPluginID,
         "kNoteBoss",
         {{IID_INESTEDSTORY, kNoteImpl, kHostPluginID}, {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}},
        {kExportScriptManagerBoss,
         kInvalidClass,
         kHostPluginID,
         "kExportScriptManagerBoss",
         {{IID_ISCRIPTMANAGER, kScriptManagerImpl, kHostPluginID},
          {IID_ISCRIPTENGINE, kScriptEngineImpl, kHostPluginID}}},
    };
    for (const ClassDefinition& definition : classes)
        model.DefineClass(definition, nullptr);
    model.AddInterfaces(kUtilsBoss, kHostPluginID, {{IID_IDOCUMENTUTILS, kDocumentUtilsImpl, kHostPluginID}},
                        nullptr);
}
} // namespace Host
