/*
 * Fills a new object model with the host's built-in implementations and the classes composed from
 * them. A static table pairs C++ types with implementation IDs; its entries go to the model first,
 * then come class definitions whose bindings map an interface ID to an implementation ID, and last
 * other parts of the host add their own. Classes and implementations meet through these IDs, not
 * through C++ types. The runtime runs this once, straight after it creates the model and before it
 * creates the session, application and utilities objects, which are made from classes defined
 * here.
 */
#include "HostClasses.h"

#include "HostIDs.h"
#include "HostStoryExportIDs.h"
#include "ImplementationRegistration.h"
#include "data/GenericDataImpls.h"
#include "data/StringDataImpl.h"
#include "files/FileURIUtilsImpl.h"
#include "fonts/FontLookupImpl.h"
#include "notify/SignalMgrImpl.h"
#include "pdf/PageAndPDFClasses.h"
#include "persistence/PMPersistImpl.h"
#include "prefs/PDFExportStylesImpl.h"
#include "prefs/TextImportPreferencesImpl.h"
#include "scripting/ScriptArgsImpl.h"
#include "scripting/ScriptObjects.h"
#include "scripting/ScriptUtilsImpl.h"
#include "dataexchange/HeadlessDataExchange.h"
#include "icml/AcceptTrackedChangesCmd.h"
#include "icml/ApplyStoryFlagsCmd.h"
#include "icml/ICMLExportUtilsImpl.h"
#include "hyperlinks/HyperlinkRegistration.h"
#include "icml/ICMLImportProvider.h"
#include "icml/TrackChangesDataImpl.h"
#include "idle/SessionCallbacks.h"
#include "layout/LayoutObjects.h"
#include "layout/PageItemUtilsImpl.h"
#include "HostSelectionIDs.h"
#include "links/ImportFacilityImpl.h"
#include "links/LayoutObjectUtilsImpl.h"
#include "links/LinkFacadeImpl.h"
#include "links/LinkLookupsImpl.h"
#include "links/LinkObjects.h"
#include "links/LinkResourceStateUpdateCmd.h"
#include "prefs/FrameThreadsDataImpl.h"
#include "prefs/FrameThreadsSettingImpl.h"
#include "prefs/SetFrameThreadsShownCmd.h"
#include "selection/SelectionManagerImpl.h"
#include "streams/XferBytesStream.h"
#include "text/ExportPreparationImpl.h"
#include "text/KeyedStoryDataImpl.h"
#include "text/StoryChainImpl.h"
#include "text/StoryTableSizesImpl.h"
#include "text/StoryContentImpl.h"
#include "ui/HeadlessDialogs.h"
#include "text/StoryLinkObjectImpl.h"
#include "text/StoryMetadataCmds.h"
#include "text/StoryMetadataImpls.h"
#include "text/StoryModificationRecordImpl.h"
#include "text/TextModelImpl.h"
#include "notify/Subject.h"
#include "objects/ObjectModel.h"
#include "services/HostServiceProviders.h"
#include "session/ApplicationImpl.h"
#include "session/DocumentImpl.h"
#include "session/SessionImpl.h"
#include "session/SessionParts.h"
#include "session/WorkspaceImpl.h"
#include "ui/HostUIImpls.h"
#include "users/UserObjects.h"

namespace Host
{
namespace
{
// A binding names an implementation by ID and not by type, so one type may stand here under two
// IDs: BoolDataImpl serves kBoolDataImpl and kBoolData2Impl, and PersistStringDataImpl serves
// kPersistStringDataImpl and kPersistStringData2Impl. No ID appears twice. The plain or the
// persistent helper is chosen for each entry: FrameThreadsSettingImpl, bound to the document
// workspace, takes the persistent one, while FrameThreadsDataImpl, bound to a command, takes the
// plain one. The table must keep static storage, because its entries are registered by address.
const ImplementationRegistration kHostImplementations[] = {
    MakeImplementationRegistration<SessionImpl>(kSessionImpl),
    MakeImplementationRegistration<ObjectModelRegistrationImpl>(kObjectModelRegistrationImpl),
    MakeImplementationRegistration<PlugInListImpl>(kPlugInListImpl),
    MakeImplementationRegistration<ServiceRegistryImpl>(kServiceRegistryImpl),
    MakeImplementationRegistration<SystemInfoImpl>(kSystemInfoImpl),
    MakeImplementationRegistration<SessionFlagsImpl>(kSessionFlagsImpl),
    MakeImplementationRegistration<CommandProcessorImpl>(kCommandProcessorImpl),
    MakeImplementationRegistration<SessionCallbacksImpl>(kSessionCallbacksImpl),
    MakePersistentImplementationRegistration<StoryMetadataRefImpl>(kStoryMetadataRefImpl),
    MakePersistentImplementationRegistration<StorySyncStateImpl>(kStorySyncStateImpl),
    MakePersistentImplementationRegistration<StorySourceImpl>(kStorySourceImpl),
    MakePersistentImplementationRegistration<MetadataObjectImpl>(kMetadataObjectImpl),
    MakeImplementationRegistration<MetadataCmdDataImpl>(kMetadataCmdDataImpl),
    MakeImplementationRegistration<SetMetadataCmd>(kSetMetadataCmdImpl),
    MakeImplementationRegistration<SetStorySourceCmd>(kSetStorySourceCmdImpl),
    MakeImplementationRegistration<ActiveContextImpl>(kActiveContextImpl),
    MakeImplementationRegistration<ApplicationImpl>(kApplicationImpl),
    MakeImplementationRegistration<Subject>(kSubjectImpl),
    MakePersistentImplementationRegistration<DocumentImpl>(kDocumentImpl),
    MakeImplementationRegistration<WorkspaceImpl>(kWorkspaceImpl),
    MakeImplementationRegistration<StartupShutdownProvider>(kCStartupShutdownProviderImpl),
    MakeImplementationRegistration<ErrorStringProvider>(kCErrorStringProviderImpl),
    MakeImplementationRegistration<StringDataImpl>(kStringDataImpl),
    MakePersistentImplementationRegistration<PersistStringDataImpl>(kPersistStringDataImpl),
    MakePersistentImplementationRegistration<PersistStringDataImpl>(kPersistStringData2Impl),
    MakeImplementationRegistration<IntDataImpl>(kIntDataImpl),
    MakeImplementationRegistration<BoolDataImpl>(kBoolDataImpl),
    MakeImplementationRegistration<PointerDataImpl>(kPointerDataImpl),
    MakePersistentImplementationRegistration<FrameListImpl>(kFrameListImpl),
    MakePersistentImplementationRegistration<FrameImpl>(kFrameImpl),
    MakePersistentImplementationRegistration<HierarchyImpl>(kHierarchyImpl),
    MakePersistentImplementationRegistration<AdornmentListImpl>(kAdornmentListImpl),
    MakeImplementationRegistration<ClassIDDataImpl>(kClassIDDataImpl),
    MakeImplementationRegistration<AddAdornmentCmd>(kAddAdornmentCmdImpl),
    MakeImplementationRegistration<RemoveAdornmentCmd>(kRemoveAdornmentCmdImpl),
    MakeImplementationRegistration<UIDDataImpl>(kUIDDataImpl),
    MakeImplementationRegistration<Int16ListDataImpl>(kInt16ListDataImpl),
    MakeImplementationRegistration<WideStringDataImpl>(kWideStringDataImpl),
    MakeImplementationRegistration<SignalMgrImpl>(kSignalMgrImpl),
    MakeImplementationRegistration<ContentIteratorRegisterProvider>(kCContentIteratorRegisterProviderImpl),
    MakePersistentImplementationRegistration<TextImportPreferencesImpl>(kTextImportPreferencesImpl),
    MakePersistentImplementationRegistration<FrameThreadsSettingImpl>(kFrameThreadsSettingImpl),
    MakeImplementationRegistration<FrameThreadsDataImpl>(kFrameThreadsDataImpl),
    MakeImplementationRegistration<SetFrameThreadsShownCmd>(kSetFrameThreadsShownCmdImpl),
    MakeImplementationRegistration<ICMLExportUtilsImpl>(kICMLExportUtilsImpl),
    MakeImplementationRegistration<ApplyStoryFlagsCmd>(kApplyStoryFlagsCmdImpl),
    MakeImplementationRegistration<AcceptTrackedChangesCmd>(kAcceptTrackedChangesCmdImpl),
    MakeImplementationRegistration<TrackChangesDataImpl>(kTrackChangesDataImpl),
    MakeImplementationRegistration<BoolDataImpl>(kBoolData2Impl),
    MakeImplementationRegistration<FontLookupImpl>(kFontLookupImpl),
    MakeImplementationRegistration<StoryTableSizesImpl>(kStoryTableSizesImpl),
    MakeImplementationRegistration<StoryChainImpl>(kStoryChainImpl),
    MakeImplementationRegistration<PDFExportStyleListImpl>(kPDFExportStyleListImpl),
    MakeImplementationRegistration<PDFDefaultStyleImpl>(kPDFDefaultStyleImpl),
    MakePersistentImplementationRegistration<TextModelImpl>(kTextModelImpl),
    MakePersistentImplementationRegistration<StoryLinkObjectImpl>(kStoryLinkObjectImpl),
    MakePersistentImplementationRegistration<StoryModificationRecordImpl>(kStoryModificationRecordImpl),
    MakeImplementationRegistration<PMPersistImpl>(kPMPersistImpl),
    MakeImplementationRegistration<ScriptUtilsImpl>(kScriptUtilsImpl),
    MakeImplementationRegistration<ScriptArgsImpl>(kScriptArgsImpl),
    MakeImplementationRegistration<ScriptObjectImpl>(kScriptObjectImpl),
    MakeImplementationRegistration<ScriptManagerImpl>(kScriptManagerImpl),
    MakeImplementationRegistration<FileURIUtilsImpl>(kFileURIUtilsImpl),
    MakePersistentImplementationRegistration<StoryContentImpl>(kStoryContentImpl),
    MakeImplementationRegistration<URIDataImpl>(kURIDataImpl),
    MakePersistentImplementationRegistration<KeyedStoryDataImpl>(kKeyedStoryDataImpl),
    MakeImplementationRegistration<StoryDataUtilsImpl>(kStoryDataUtilsImpl),
    MakePersistentImplementationRegistration<LinkResourceImpl>(kLinkResourceImpl),
    MakePersistentImplementationRegistration<LinkImpl>(kLinkImpl),
    MakeImplementationRegistration<LinkManagerImpl>(kLinkManagerImpl),
    MakeImplementationRegistration<LinkResourceStateUpdateDataImpl>(kLinkResourceStateUpdateDataImpl),
    MakeImplementationRegistration<LinkResourceStateUpdateCmd>(kLinkResourceStateUpdateCmdImpl),
    MakeImplementationRegistration<XferBytesHolderImpl>(kXferBytesHolderImpl),
    MakeImplementationRegistration<XferBytesStreamImpl>(kXferBytesStreamImpl),
    MakeImplementationRegistration<LinkResourceProvider>(kCLinkResourceProviderImpl),
    MakeImplementationRegistration<ImportProviderProvider>(kCImportProviderProviderImpl),
    MakeImplementationRegistration<ICMLImportProvider>(kICMLImportProviderImpl),
    MakeImplementationRegistration<ICMLImportServiceProvider>(kICMLImportServiceProviderImpl),
    MakeImplementationRegistration<ImportFacilityImpl>(kImportFacilityImpl),
    MakeImplementationRegistration<LayoutObjectUtilsImpl>(kLayoutObjectUtilsImpl),
    MakeImplementationRegistration<PageItemUtilsImpl>(kPageItemUtilsImpl),
    MakeImplementationRegistration<TextFrameColumnImpl>(kTextFrameColumnImpl),
    MakeImplementationRegistration<LinkFacadeImpl>(kLinkFacadeImpl),
};

// Fixes the owner of the class to the host plug-in, so that an entry below states just its ID,
// name and bindings; the plug-in ID inside each binding is separate and still has to be written
// out. The interfaces come by value: a braced list becomes a temporary that is handed on, while
// the shared story list is copied at each call and stays whole for the next class. Nothing checks
// that the name matches the ID, so an entry made by copying another needs both changed.
ClassDefinition HostClass(ClassID id, const char* name, std::vector<InterfaceBinding> interfaces)
{
    // The fields are filled by position, so a change to the member order of ClassDefinition has to
    // be followed here. Every class made through this helper gets kInvalidClass in the second
    // field; what several classes have in common is therefore repeated in their bindings, as with
    // the three story classes. Moving from interfaces costs the caller nothing, since the
    // parameter is this function's own vector.
    return ClassDefinition{id, kInvalidClass, kHostPluginID, name, std::move(interfaces)};
}
} // namespace

// The runtime depends on some of these classes by name. Runtime::Build creates kSessionBoss and
// uses the object behind its IID_ISESSION binding directly, then creates kApplicationBoss and
// kUtilsBoss, and gives the session workspace a root of kWorkspaceBoss; these four classes and
// that binding must exist when this function returns. Runtime::RestoreWorkspace also accepts a
// file just when its root class is kWorkspaceBoss. Without IID_ISUBJECT on the application,
// Runtime::SetApplicationSuspended would still set its flag but broadcast nothing.
void RegisterHostObjects(ObjectModel& model)
{
    // The loop variable has to be a reference: &node is then the address of the table entry
    // itself, which stays valid for the whole run. With a copy it would be the address of a local
    // that ends with each pass. The loop runs before any class is defined, so the IDs of the table
    // are already registered when the first binding that names one of them arrives. A new
    // implementation needs both an entry in the table and a binding in some class, since
    // registration alone gives no class an interface.
    for (const ImplementationRegistration& node : kHostImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);

    // One list serves the ordinary, the locked and the nested story class, so an interface added
    // here reaches all three and they cannot drift apart. That is what lets a story change its
    // class on locking and still answer for the same interfaces. The list mixes both kinds of
    // registration: the text model, content, keyed data, frame list, link object, modification
    // record and the metadata, sync state and source entries are registered as persistent, while
    // the subject, the table sizes and the story chain are registered as plain. Note that
    // IID_ITABLEMODEL is answered by StoryTableSizesImpl.
    const std::vector<InterfaceBinding> storyInterfaces = {
        {IID_ITEXTMODEL, kTextModelImpl, kHostPluginID},
        {IID_ISTORYCONTENT, kStoryContentImpl, kHostPluginID},
        {IID_IKEYEDSTORYDATA, kKeyedStoryDataImpl, kHostPluginID},
        {IID_IFRAMELIST, kFrameListImpl, kHostPluginID},
        {IID_ISTORYLINKOBJECT, kStoryLinkObjectImpl, kHostPluginID},
        {IID_ISTORYMODIFICATIONRECORD, kStoryModificationRecordImpl, kHostPluginID},
        {IID_ISTORYMETADATAUID, kStoryMetadataRefImpl, kHostPluginID},
        {IID_ISTORYSYNCSTATE, kStorySyncStateImpl, kHostPluginID},
        {IID_ISTORYSOURCE, kStorySourceImpl, kHostPluginID},
        {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID},
        {IID_ISUBJECT, kSubjectImpl, kHostPluginID},
        {IID_ISCRIPT, kScriptLabelsImpl, kHostPluginID},
        {IID_ITABLEMODEL, kStoryTableSizesImpl, kHostPluginID},
        {IID_ISTORYCHAIN, kStoryChainImpl, kHostPluginID}};
    // A binding reads interface ID, implementation ID, plug-in ID. One implementation may serve
    // many classes, as kSubjectImpl does, and one interface may have different implementations:
    // IID_ISCRIPT is kScriptObjectImpl on the document but kScriptLabelsImpl on stories. A class
    // with IID_ICOMMAND also binds one or two data interfaces. kApplyStoryFlagsCmdBoss carries two
    // booleans, so IID_ISTORYFLAGS gets kBoolDataImpl and IID_ISTORYFLAGS2 gets kBoolData2Impl. Of
    // the two workspace classes, the session's alone has the PDF export style interfaces and the
    // document's alone the frame threads setting.
    const ClassDefinition classes[] = {
        HostClass(kSessionBoss, "kSessionBoss",
                  {{IID_ISESSION, kSessionImpl, kHostPluginID},
                   {IID_IOBJECTMODELREGISTRATION, kObjectModelRegistrationImpl, kHostPluginID},
                   {IID_ISYSTEMINFO, kSystemInfoImpl, kHostPluginID},
                   {IID_IPLUGINLIST, kPlugInListImpl, kHostPluginID},
                   {IID_IK2SERVICEREGISTRY, kServiceRegistryImpl, kHostPluginID},
                   {IID_ISESSIONFLAGS, kSessionFlagsImpl, kHostPluginID},
                   {IID_ICOMMANDPROCESSOR, kCommandProcessorImpl, kHostPluginID},
                   {IID_ISESSIONCALLBACKS, kSessionCallbacksImpl, kHostPluginID},
                   {IID_IACTIVECONTEXT, kActiveContextImpl, kHostPluginID}}),
        HostClass(kApplicationBoss, "kApplicationBoss",
                  {{IID_IAPPLICATION, kApplicationImpl, kHostPluginID},
                   {IID_ISUBJECT, kSubjectImpl, kHostPluginID}}),
        HostClass(kUtilsBoss, "kUtilsBoss",
                  {{IID_IFILEURIUTILS, kFileURIUtilsImpl, kHostPluginID},
                   {IID_ISCRIPTUTILS, kScriptUtilsImpl, kHostPluginID},
                   {IID_ISCRIPTARGUMENTS, kScriptArgsImpl, kHostPluginID},
                   {IID_ILAYOUTOBJECTUTILS, kLayoutObjectUtilsImpl, kHostPluginID},
                   {IID_IPAGEITEMUTILS, kPageItemUtilsImpl, kHostPluginID},
                   {IID_ISTORYDATAUTILS, kStoryDataUtilsImpl, kHostPluginID},
                   {IID_IICMLEXPORTUTILS, kICMLExportUtilsImpl, kHostPluginID},
                   {IID_ILINKFACADE, kLinkFacadeImpl, kHostPluginID}}),
        HostClass(kWorkspaceBoss, "kWorkspaceBoss",
                  {{IID_IWORKSPACE, kWorkspaceImpl, kHostPluginID},
                   {IID_ISUBJECT, kSubjectImpl, kHostPluginID},
                   {IID_ITEXTIMPORTPREFERENCES, kTextImportPreferencesImpl, kHostPluginID},
                   {IID_IPDFEXPORTSTYLELIST, kPDFExportStyleListImpl, kHostPluginID},
                   {IID_IPDFDEFAULTSTYLE, kPDFDefaultStyleImpl, kHostPluginID},
                   {IID_IIMPORTFACILITY, kImportFacilityImpl, kHostPluginID}}),
        HostClass(kDocBoss, "kDocBoss",
                  {{IID_IDOCUMENT, kDocumentImpl, kHostPluginID},
                   {IID_ILINKMANAGER, kLinkManagerImpl, kHostPluginID},
                   {IID_IFONTLOOKUP, kFontLookupImpl, kHostPluginID},
                   {IID_ISUBJECT, kSubjectImpl, kHostPluginID},
                   {IID_ISCRIPT, kScriptObjectImpl, kHostPluginID}}),
        HostClass(kDocWorkspaceBoss, "kDocWorkspaceBoss",
                  {{IID_IWORKSPACE, kWorkspaceImpl, kHostPluginID},
                   {IID_ISUBJECT, kSubjectImpl, kHostPluginID},
                   {IID_ITEXTIMPORTPREFERENCES, kTextImportPreferencesImpl, kHostPluginID},
                   {IID_IIMPORTFACILITY, kImportFacilityImpl, kHostPluginID},
                   {IID_IFRAMETHREADSSETTING, kFrameThreadsSettingImpl, kHostPluginID}}),
        HostClass(kTextStoryBoss, "kTextStoryBoss", storyInterfaces),
        // Locking a story changes only its class: it keeps everything else.
        HostClass(kLockedStoryBoss, "kLockedStoryBoss", storyInterfaces),
        // A note's story: a story like the others, but none of the document's list.
        HostClass(kNestedStoryBoss, "kNestedStoryBoss", storyInterfaces),
        HostClass(kICMLImportProviderBoss, "kICMLImportProviderBoss",
                  {{IID_IK2SERVICEPROVIDER, kICMLImportServiceProviderImpl, kHostPluginID},
                   {IID_IICMLIMPORTPROVIDER, kICMLImportProviderImpl, kHostPluginID}}),
        HostClass(kLinkResourceBoss, "kLinkResourceBoss",
                  {{IID_ILINKRESOURCE, kLinkResourceImpl, kHostPluginID},
                   {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
        HostClass(kLinkBoss, "kLinkBoss",
                  {{IID_ILINK, kLinkImpl, kHostPluginID}, {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
        HostClass(kTextPageItemBoss, "kTextPageItemBoss",
                  {{IID_IHIERARCHY, kHierarchyImpl, kHostPluginID},
                   {IID_IADORNMENTLIST, kAdornmentListImpl, kHostPluginID},
                   {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
        HostClass(kTextFrameBoss, "kTextFrameBoss",
                  {{IID_IFRAME, kFrameImpl, kHostPluginID},
                   {IID_ITEXTFRAME, kTextFrameColumnImpl, kHostPluginID},
                   {IID_IHIERARCHY, kHierarchyImpl, kHostPluginID},
                   {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
        HostClass(kAddAdornmentCmdBoss, "kAddAdornmentCmdBoss",
                  {{IID_ICOMMAND, kAddAdornmentCmdImpl, kHostPluginID},
                   {IID_ICLASSIDDATA, kClassIDDataImpl, kHostPluginID}}),
        HostClass(kRemoveAdornmentCmdBoss, "kRemoveAdornmentCmdBoss",
                  {{IID_ICOMMAND, kRemoveAdornmentCmdImpl, kHostPluginID},
                   {IID_ICLASSIDDATA, kClassIDDataImpl, kHostPluginID}}),
        HostClass(kSetFrameThreadsShownCmdBoss, "kSetFrameThreadsShownCmdBoss",
                  {{IID_ICOMMAND, kSetFrameThreadsShownCmdImpl, kHostPluginID},
                   {IID_IFRAMETHREADSDATA, kFrameThreadsDataImpl, kHostPluginID}}),
        HostClass(kApplyStoryFlagsCmdBoss, "kApplyStoryFlagsCmdBoss",
                  {{IID_ICOMMAND, kApplyStoryFlagsCmdImpl, kHostPluginID},
                   {IID_ISTORYFLAGS, kBoolDataImpl, kHostPluginID},
                   {IID_ISTORYFLAGS2, kBoolData2Impl, kHostPluginID}}),
        HostClass(kAcceptTrackedChangesCmdBoss, "kAcceptTrackedChangesCmdBoss",
                  {{IID_ICOMMAND, kAcceptTrackedChangesCmdImpl, kHostPluginID},
                   {IID_ITRACKCHANGESDATA, kTrackChangesDataImpl, kHostPluginID}}),
        HostClass(kLinkResourceStateUpdateCmdBoss, "kLinkResourceStateUpdateCmdBoss",
                  {{IID_ICOMMAND, kLinkResourceStateUpdateCmdImpl, kHostPluginID},
                   {IID_ILINKSTATEUPDATEDATA, kLinkResourceStateUpdateDataImpl, kHostPluginID}}),
        HostClass(kMetadataObjectBoss, "kMetadataObjectBoss",
                  {{IID_IMETADATAOBJECT, kMetadataObjectImpl, kHostPluginID},
                   {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
        HostClass(kSetMetadataCmdBoss, "kSetMetadataCmdBoss",
                  {{IID_ICOMMAND, kSetMetadataCmdImpl, kHostPluginID},
                   {IID_IMETADATACMDDATA, kMetadataCmdDataImpl, kHostPluginID}}),
        HostClass(kSetStorySourceCmdBoss, "kSetStorySourceCmdBoss",
                  {{IID_ICOMMAND, kSetStorySourceCmdImpl, kHostPluginID},
                   {IID_ISTRINGDATA, kStringDataImpl, kHostPluginID},
                   {IID_IBOOLDATA, kBoolDataImpl, kHostPluginID}}),
        HostClass(kImportFacilityBoss, "kImportFacilityBoss",
                  {{IID_IIMPORTFACILITY, kImportFacilityImpl, kHostPluginID}}),
        HostClass(kScriptManagerBoss, "kScriptManagerBoss",
                  {{IID_ISCRIPTMANAGER, kScriptManagerImpl, kHostPluginID}}),
    };
    // Classes reach the model in the order of the array. Unlike the registration table, the array
    // is local and its definitions end with this function, so no pointer to one of them may be
    // kept beyond it. Taking each by reference spares a copy of its binding list on every pass.
    for (const ClassDefinition& definition : classes)
        model.DefineClass(definition, nullptr);
    // From here on other parts of the host add to the same model, after the implementations and
    // classes above are in it. Leaving out one of these calls would still compile; the model would
    // then just lack what that part registers, and this would show up first at run time. A class
    // that belongs to one of these areas is best looked for there when the array above does not
    // have it.
    RegisterHostUIObjects(model);
    RegisterHostSelectionObjects(model);
    RegisterHostPageAndPDFObjects(model);
    RegisterHostDialogObjects(model);
    RegisterHostDataExchangeObjects(model);
    RegisterHostHyperlinkObjects(model);
    RegisterHostLinkLookups(model);
    RegisterHostStoryExportObjects(model);
    RegisterHostUserObjects(model);
}
} // namespace Host
