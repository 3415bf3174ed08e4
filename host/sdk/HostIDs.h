#pragma once
#include "IDType.h"

// The host's own IDs, one table per kind. Numbers the plug-ins name are the host's; the IDs of
// things the plug-ins know only by name (the session, the application, the command machinery,
// the service provider ...) are picked here from the range 0x7F0000-0x7FFFFF, which no plug-in
// number uses in any kind. The plug-ins' resource files name them by the symbols below.

constexpr PluginID kHostPluginID{0x7F0000};

// ---- Interfaces numbered by the host -----------------------------------------------------
// Object model and databases.
constexpr PMIID IID_IOBJECTMODELREGISTRATION{260}; // session: registration of a plug-in's list
constexpr PMIID IID_IPLUGINLIST{270};              // session: loaded plug-ins and their versions
constexpr PMIID IID_IOBJECTMODEL{362};             // object creation by class
constexpr PMIID IID_IOWNER{306};                   // asked of any interface: the object it sits on
constexpr PMIID IID_IPMPERSIST{304};               // persistence of one implementation's data
constexpr PMIID IID_IPMSTREAM{321};
constexpr PMIID IID_IXFERBYTESHOLDER{343};
// Session.
constexpr PMIID IID_ISYSTEMINFO{269}; // first own query: OS major version, second: minor
constexpr PMIID IID_IK2SERVICEREGISTRY{288};
constexpr PMIID IID_ISESSIONCALLBACKS{310};
constexpr PMIID IID_ISESSIONFLAGS{335};
constexpr PMIID IID_IDATAEXCHANGECONTROLLER{29953};
constexpr PMIID IID_IUICOLORLIST{42015};
constexpr PMIID IID_IUSERPREFERENCES{42025};
constexpr PMIID IID_IICONSCALEVALUE{91273};
constexpr PMIID IID_ILISTEDLINKRESOURCES{132612};
// Application.
constexpr PMIID IID_IMAINWINDOW{259};
constexpr PMIID IID_IAPPLICATIONWINDOWS{267};
constexpr PMIID IID_IWINDOW{274};
constexpr PMIID IID_IDIALOGMGR{284};
constexpr PMIID IID_IPROGRESSBARMANAGER{381};
// Subjects and observers.
constexpr PMIID IID_ISUBJECT{281};
constexpr PMIID IID_IOBSERVER{282};
// Idle tasks.
constexpr PMIID IID_IIDLETASK{498};
// Generic data interfaces.
constexpr PMIID IID_IPOINTERDATA{318};
constexpr PMIID IID_ICLASSIDDATA{364};
constexpr PMIID IID_IURIDATA{430};
constexpr PMIID IID_ITEXTVALUE{1539};
constexpr PMIID IID_ISIGNALCOMMANDDATA{4097};
constexpr PMIID IID_IINTDATA{4098};
constexpr PMIID IID_IBOOLDATA{4099};
constexpr PMIID IID_IUIDDATA{4100};
constexpr PMIID IID_ISTRINGDATA{4103};
constexpr PMIID IID_IINT16LISTDATA{4129};
constexpr PMIID IID_IWIDESTRINGDATA{4151};
// Documents and workspaces.
constexpr PMIID IID_IDOCUMENT{3586};
constexpr PMIID IID_IPLUGINUSAGE{366};
constexpr PMIID IID_ISTORYLIST{568};
constexpr PMIID IID_ITEXTIMPORTPREFERENCES{580}; // link placed text files (slot 89)
constexpr PMIID IID_IFRAMETHREADSSETTING{600};
constexpr PMIID IID_IFRAMETHREADSDATA{601};
constexpr PMIID IID_IVIEWVALUE{324};
constexpr PMIID IID_IPAGELIST{1324};
constexpr PMIID IID_IFONTLOOKUP{15873};
constexpr PMIID IID_IDOCUMENTLINKDATA{29442};
constexpr PMIID IID_IDOCUMENTUSERLIST{42018};
constexpr PMIID IID_IDOCUMENTFILE{90913};
constexpr PMIID IID_ISESSIONDOCUMENTLIST{65537};
// Text, stories, frames, pages.
constexpr PMIID IID_ITEXTMODEL{514};
constexpr PMIID IID_ISTORYCHAIN{767};
constexpr PMIID IID_IEXPORTPREPARATION{620};
constexpr PMIID IID_ITEXTFRAME{5837};
constexpr PMIID IID_IPAGE{5127};
constexpr PMIID IID_IFRAMEBOUNDS{5832};
constexpr PMIID IID_IHIERARCHY{11268};
constexpr PMIID IID_IADORNMENTLIST{11301};
constexpr PMIID IID_ISTORYFLAGS{42001};
constexpr PMIID IID_ISTORYFLAGS2{42003};
constexpr PMIID IID_ISTORYSYNCSTATE{42009};
constexpr PMIID IID_ITRACKCHANGESDATA{42023};
constexpr PMIID IID_ITABLEMODEL{46622};
constexpr PMIID IID_ITABLETARGET{46615};
constexpr PMIID IID_IEXPORTPREPARATIONCLASS{46598};
constexpr PMIID IID_IEXPORTPREPARATIONOBJECT{46650};
constexpr PMIID IID_IFRAME{51730};
constexpr PMIID IID_ISTORYMODIFICATIONRECORD{51747};
constexpr PMIID IID_INESTEDSTORY{51781};
constexpr PMIID IID_ISTORYLINKOBJECT{35861};
constexpr PMIID IID_ISTORYMETADATAUID{75284};
constexpr PMIID IID_IMETADATAOBJECT{75267};
constexpr PMIID IID_IMETADATACMDDATA{75271};
constexpr PMIID IID_IKEYEDSTORYDATA{90908};
// Decision: one interface serves scripting (an object's scripting ID) and script labels.
constexpr PMIID IID_ISCRIPT{30467};
constexpr PMIID IID_IPDFPAGESDATA{90904};
constexpr PMIID IID_IOUTPUTFILEDATA{3587};
constexpr PMIID IID_IUIFLAGDATA{3616};
constexpr PMIID IID_ITEXTMOVESOURCERANGE{4117};
constexpr PMIID IID_ITEXTMOVETARGETRANGE{4126};
constexpr PMIID IID_ISIGNALDOCUMENTDATA{3614};
constexpr PMIID IID_IFILELIST{3602};
// Links.
constexpr PMIID IID_ILINK{35900};
constexpr PMIID IID_ILINKRESOURCE{35901};
constexpr PMIID IID_ILINKRESOURCEHANDLER{35903};
constexpr PMIID IID_ILINKRESOURCEHELPERHANDLER{35904};
constexpr PMIID IID_ILINKMANAGER{35905};
constexpr PMIID IID_ILINKSOFOBJECT{35906};
constexpr PMIID IID_ILINKSTATEUPDATEDATA{35909};
constexpr PMIID IID_ILINKUPDATEDATA{35914};
constexpr PMIID IID_IMOVELINKDATA{35916};
constexpr PMIID IID_ILINKMANAGERSIGNALDATA{35878};
constexpr PMIID IID_ILINKCMDDATA{29447};
constexpr PMIID IID_IPLACEOBJECT{29444};
constexpr PMIID IID_IPLACEBEHAVIOR{29449};
constexpr PMIID IID_IIMPORTFACILITY{29453};
// The ICML ("InCopy markup") import provider's import interface, an IImportProvider.
constexpr PMIID IID_IICMLIMPORTPROVIDER{29441};
// Hyperlinks.
constexpr PMIID IID_IHYPERLINKTABLE{79105};
constexpr PMIID IID_IHYPERLINK{79106};
constexpr PMIID IID_IHYPERLINKDESTINATION{79107};
constexpr PMIID IID_IHYPERLINKSOURCE{79108};
constexpr PMIID IID_IHYPERLINKOTHERSOURCE{79114};
constexpr PMIID IID_IHYPERLINKTEXTANCHOR{79117};
constexpr PMIID IID_IHYPERLINKLISTENTRY{79121};
constexpr PMIID IID_IHYPERLINKTEXTMARKER{79144};
constexpr PMIID IID_IHYPERLINKTEXTSOURCE{79145};
// PDF export.
constexpr PMIID IID_IPDFEXPORTPREFS{9479};
constexpr PMIID IID_IPDFSESSIONPREFS{9488};
constexpr PMIID IID_IPDFEXPORTSTYLELIST{9491};
constexpr PMIID IID_IPDFDEFAULTSTYLE{9493};
// Scripting.
constexpr PMIID IID_ISCRIPTENGINE{30472};
constexpr PMIID IID_ISCRIPTARGUMENTS{30489};
constexpr PMIID IID_ISCRIPTENGINECONTEXT{30498};
// Selection.
constexpr PMIID IID_ILAYOUTTARGET{383};
constexpr PMIID IID_ISELECTIONMANAGER{386};
constexpr PMIID IID_IINTEGRATORSUITE{414};
constexpr PMIID IID_ITEXTTARGET{638};
// User interface.
constexpr PMIID IID_IACTIONCOMPONENTLINKSPANEL{53761};
constexpr PMIID IID_IPANELCONTROLDATA{1543};
constexpr PMIID IID_IWIDGETPARENT{1545};
constexpr PMIID IID_IWINDOWOWNER{1547};
constexpr PMIID IID_IDIALOG{1553};
constexpr PMIID IID_IDIALOGCONTROLLER{1578};
constexpr PMIID IID_ITRISTATECONTROLDATA{1579};
constexpr PMIID IID_ISELECTABLEDIALOGSWITCHER{1580};
constexpr PMIID IID_IDIALOGCREATOR{1582};
constexpr PMIID IID_IDROPDOWNLISTCONTROLLER{1590};
constexpr PMIID IID_ISTRINGLISTCONTROLDATA{1591};
constexpr PMIID IID_IWIDGETUTILS{1664};
constexpr PMIID IID_IGRAPHICSPORT{5679};
constexpr PMIID IID_IDRAWEVENTPORT{5637};
constexpr PMIID IID_IPORTRESOLUTION{5638};
constexpr PMIID IID_ILAYOUTVIEW{118810};
// Utilities, reached through the utilities object.
constexpr PMIID IID_IPAGEITEMUTILS{650};
constexpr PMIID IID_IPAGEOFITEMUTILS{2098};
constexpr PMIID IID_ILAZYNOTIFICATIONUTILS{11311};
constexpr PMIID IID_ISCRIPTERRORUTILS{30476};
constexpr PMIID IID_ISCRIPTUTILS{30485};
constexpr PMIID IID_ILINKUTILS{35917};
constexpr PMIID IID_ILINKFACADE{35927};
constexpr PMIID IID_IDOCUMENTUTILS{46628};
constexpr PMIID IID_IOPTIONSOWNERUTILS{65558};
constexpr PMIID IID_IWIDGETFILEUTILS{65561};
constexpr PMIID IID_IHYPERLINKUTILS{79135};
constexpr PMIID IID_IHYPERLINKVALIDITY{79146};
constexpr PMIID IID_IHYPERLINKFACADE{79155};
constexpr PMIID IID_ILAYOUTOBJECTUTILS{90371};
constexpr PMIID IID_ISCRIPTCONTEXTUTILS{90394};
constexpr PMIID IID_IFILEURIUTILS{90628};
constexpr PMIID IID_ISTORYDATAUTILS{90909};
constexpr PMIID IID_IDONTSHOWAGAINUTILS{91175};
constexpr PMIID IID_IICMLEXPORTUTILS{103682};
constexpr PMIID IID_ILAYOUTVIEWUTILS{118846};
constexpr PMIID IID_ILINKSPANELUTILS{132613};

// ---- Interfaces the host names only by SDK name: numbers picked here -----------------------
constexpr PMIID IID_ISESSION{0x7F0001};
constexpr PMIID IID_IAPPLICATION{0x7F0002};
constexpr PMIID IID_IDATABASE{0x7F0003};
constexpr PMIID IID_ICOMMAND{0x7F0004};
constexpr PMIID IID_ICOMMANDSEQUENCE{0x7F0005};
constexpr PMIID IID_IABORTABLECMDSEQ{0x7F0006};
constexpr PMIID IID_ICOMMANDPROCESSOR{0x7F0007};
constexpr PMIID IID_ICOMMANDINTERCEPTOR{0x7F0008};
constexpr PMIID IID_IK2SERVICEPROVIDER{0x7F0009};
constexpr PMIID IID_ISTARTUPSHUTDOWN{0x7F000A};
constexpr PMIID IID_IERRORSTRINGSERVICE{0x7F000B};
constexpr PMIID IID_IACTIVECONTEXT{0x7F000C};
constexpr PMIID IID_IIMPORTPROVIDER{0x7F000D};
constexpr PMIID IID_IM2MMESSAGELISTENER{0x7F000E};
constexpr PMIID IID_IADORNMENTSHAPE{0x7F000F};
constexpr PMIID IID_ITIP{0x7F0010};
constexpr PMIID IID_ISUPPRESSEDUI{0x7F0011};
constexpr PMIID IID_IACTIONCOMPONENT{0x7F0012};
constexpr PMIID IID_IACTIONFILTER{0x7F0013};
constexpr PMIID IID_IDATAEXCHANGEHANDLER{0x7F0014};
constexpr PMIID IID_IDRAGDROPTARGETFLAVORHELPER{0x7F0015};
constexpr PMIID IID_ILAYOUTACTION{0x7F0016};
constexpr PMIID IID_IPANELCREATOR{0x7F0017};
constexpr PMIID IID_ICONTENTITERATORREGISTER{0x7F0018};
constexpr PMIID IID_ISCRIPTPROVIDER{0x7F0019};
constexpr PMIID IID_ILINKRESOURCEFACTORY{0x7F001A};
constexpr PMIID IID_ILINKRESOURCESTATEUPDATER{0x7F001B};
constexpr PMIID IID_IRESPONDER{0x7F001C};
constexpr PMIID IID_IWORKSPACE{0x7F001D};
constexpr PMIID IID_ISIGNALMGR{0x7F001E};
constexpr PMIID IID_ISCRIPTMANAGER{0x7F001F};
constexpr PMIID IID_ISTORYCONTENT{0x7F0020};
constexpr PMIID IID_IFRAMELIST{0x7F0021};
// Where a story's text came from (set by command 42008).
constexpr PMIID IID_ISTORYSOURCE{0x7F0030};

// ---- Protocols and changes -----------------------------------------------------------------
// The application's state: suspend and resume, sent on the application's subject.
constexpr PMIID IID_IAPPLICATIONSTATEPROTOCOL{259};
constexpr ClassID kSuspendMessage{257};
constexpr ClassID kResumeMessage{258};
// Command messages on the target database's root subject, changed-by = the command. 4101 and
// 4102 surround a command's Do and DoNotify; 4109 and 4110 surround the undo or redo of a step
// (changed-by = nil there, the step has no command object).
constexpr PMIID IID_ICOMMANDMESSAGEPROTOCOL{4114};
constexpr ClassID kBeforeDoMessage{4101};
constexpr ClassID kAfterDoMessage{4102};
constexpr ClassID kBeforeUndoRedoMessage{4109};
constexpr ClassID kAfterUndoRedoMessage{4110};

// ---- Classes -------------------------------------------------------------------------------
constexpr ClassID kWorkspaceBoss{8705}; // the session workspace
constexpr ClassID kSessionBoss{0x7F0101};
constexpr ClassID kApplicationBoss{0x7F0102};
constexpr ClassID kUtilsBoss{0x7F0103};
constexpr ClassID kDocBoss{0x7F0104};
constexpr ClassID kDocWorkspaceBoss{0x7F0105};
// A story: its text model, link object, modification record and persistence.
constexpr ClassID kTextStoryBoss{0x7F0106};
// A story that cannot be edited (the host's own number).
constexpr ClassID kLockedStoryBoss{10241};
// The script manager of the host's own scripting client.
constexpr ClassID kScriptManagerBoss{89857};
constexpr ClassID kICMLImportProviderBoss{94465};
// The import facility, made for each import by the layout-object utilities (90371 slot 5).
constexpr ClassID kImportFacilityBoss{29453};
// The Links machinery's objects in a document, and the command that changes a resource.
constexpr ClassID kLinkResourceBoss{0x7F0107};
constexpr ClassID kLinkBoss{0x7F0108};
constexpr ClassID kLinkResourceStateUpdateCmdBoss{35921};
constexpr ClassID kSetFrameThreadsShownCmdBoss{650};
// Story flags before an export (data 42001, 42003) and the accepting of tracked changes (42023).
constexpr ClassID kApplyStoryFlagsCmdBoss{42100};
constexpr ClassID kAcceptTrackedChangesCmdBoss{42102};
// A page item showing one text frame of a story, and the frame.
constexpr ClassID kTextPageItemBoss{0x7F0109};
constexpr ClassID kTextFrameBoss{0x7F010A};
// The commands that add and remove an adornment class on the page items of their item list.
constexpr ClassID kAddAdornmentCmdBoss{11323};
constexpr ClassID kRemoveAdornmentCmdBoss{11324};
// A story's metadata object (a document object), the command that fills it, and the command
// that records where a story's text came from.
constexpr ClassID kMetadataObjectBoss{75273};
constexpr ClassID kSetMetadataCmdBoss{75266};
constexpr ClassID kSetStorySourceCmdBoss{42008};

// ---- Services and signals ------------------------------------------------------------------
constexpr ServiceID kStartupShutdownService{0x7F0301};
constexpr ServiceID kErrorStringService{0x7F0302};
constexpr ServiceID kContentIteratorRegisterService{0x7F0303};
// Providers of URI schemes to the Links machinery (their bosses carry ILinkResourceFactory).
constexpr ServiceID kLinkResourceService{0x7F0304};
// Import providers that the import facility consults (their bosses carry IImportProvider).
constexpr ServiceID kImportProviderService{0x7F0305};
// The host's ICML import provider: service 29441 on class 94465.
constexpr ServiceID kICMLImportService{29441};

// ---- Implementations of the host that resources may name -----------------------------------
constexpr ImplementationID kSessionImpl{0x7F0201};
constexpr ImplementationID kObjectModelRegistrationImpl{0x7F0202};
constexpr ImplementationID kPlugInListImpl{0x7F0203};
constexpr ImplementationID kServiceRegistryImpl{0x7F0204};
constexpr ImplementationID kSystemInfoImpl{0x7F0205};
constexpr ImplementationID kSessionFlagsImpl{0x7F0206};
constexpr ImplementationID kCommandProcessorImpl{0x7F0207};
constexpr ImplementationID kActiveContextImpl{0x7F0208};
constexpr ImplementationID kApplicationImpl{0x7F0209};
constexpr ImplementationID kSubjectImpl{0x7F020A};
constexpr ImplementationID kDocumentImpl{0x7F020B};
constexpr ImplementationID kWorkspaceImpl{0x7F020C};
// A service provider whose service is start-up and shutdown, for bosses that also carry an
// IStartupShutdownService.
constexpr ImplementationID kCStartupShutdownProviderImpl{0x7F020D};
// A service provider whose service is error strings, for bosses that carry an
// IErrorStringService.
constexpr ImplementationID kCErrorStringProviderImpl{0x7F020E};
// Generic data: a PMString (IStringData slots), plain and persistent.
constexpr ImplementationID kStringDataImpl{0x7F020F};
constexpr ImplementationID kPersistStringDataImpl{0x7F0210};
// Generic data of command bosses (not persistent): int32 (4098), bool16 (4099), UIDRef (4100),
// int16 list (4129), WideString (4151).
constexpr ImplementationID kIntDataImpl{0x7F0211};
constexpr ImplementationID kBoolDataImpl{0x7F0212};
constexpr ImplementationID kUIDDataImpl{0x7F0213};
constexpr ImplementationID kInt16ListDataImpl{0x7F0214};
constexpr ImplementationID kWideStringDataImpl{0x7F0215};
// A signal manager (ISignalMgr), for the signal bosses of plug-ins.
constexpr ImplementationID kSignalMgrImpl{0x7F0216};
// A service provider whose service is content-iterator registration, for bosses that carry an
// IContentIteratorRegister.
constexpr ImplementationID kCContentIteratorRegisterProviderImpl{0x7F0217};
constexpr ImplementationID kTextImportPreferencesImpl{0x7F0218};
constexpr ImplementationID kPDFExportStyleListImpl{0x7F0219};
constexpr ImplementationID kPDFDefaultStyleImpl{0x7F021A};
constexpr ImplementationID kTextModelImpl{0x7F021B};
constexpr ImplementationID kStoryLinkObjectImpl{0x7F021C};
constexpr ImplementationID kStoryModificationRecordImpl{0x7F021D};
constexpr ImplementationID kPMPersistImpl{0x7F021E};
constexpr ImplementationID kScriptUtilsImpl{0x7F021F};
constexpr ImplementationID kScriptArgsImpl{0x7F0220};
constexpr ImplementationID kScriptObjectImpl{0x7F0221};
constexpr ImplementationID kScriptManagerImpl{0x7F0222};
constexpr ImplementationID kStoryContentImpl{0x7F0223};
constexpr ImplementationID kURIDataImpl{0x7F0224};
constexpr ImplementationID kXferBytesHolderImpl{0x7F0225};
// A stream over the transfer bytes of its own boss's holder (343).
constexpr ImplementationID kXferBytesStreamImpl{0x7F0226};
constexpr ImplementationID kCLinkResourceProviderImpl{0x7F0227};
constexpr ImplementationID kCImportProviderProviderImpl{0x7F0228};
constexpr ImplementationID kICMLImportProviderImpl{0x7F0229};
constexpr ImplementationID kICMLImportServiceProviderImpl{0x7F022A};
constexpr ImplementationID kImportFacilityImpl{0x7F022B};
constexpr ImplementationID kKeyedStoryDataImpl{0x7F022C};
constexpr ImplementationID kLinkResourceImpl{0x7F022D};
constexpr ImplementationID kLinkImpl{0x7F022E};
constexpr ImplementationID kLinkManagerImpl{0x7F022F};
// The state-update data (35909) of command bosses, and the host's state-update command.
constexpr ImplementationID kLinkResourceStateUpdateDataImpl{0x7F0240};
constexpr ImplementationID kLinkResourceStateUpdateCmdImpl{0x7F0241};
constexpr ImplementationID kPointerDataImpl{0x7F0242};
// The same persistent text a second time, for a boss that carries two.
constexpr ImplementationID kPersistStringData2Impl{0x7F0243};
constexpr ImplementationID kFrameListImpl{0x7F0244};
constexpr ImplementationID kFrameImpl{0x7F0245};
constexpr ImplementationID kHierarchyImpl{0x7F0246};
constexpr ImplementationID kAdornmentListImpl{0x7F0247};
constexpr ImplementationID kClassIDDataImpl{0x7F0248};
constexpr ImplementationID kAddAdornmentCmdImpl{0x7F0249};
constexpr ImplementationID kRemoveAdornmentCmdImpl{0x7F024A};
constexpr ImplementationID kFrameThreadsSettingImpl{0x7F024B};
constexpr ImplementationID kFrameThreadsDataImpl{0x7F024C};
constexpr ImplementationID kSetFrameThreadsShownCmdImpl{0x7F024D};
// The ICML export and the commands of its preparation.
constexpr ImplementationID kICMLExportUtilsImpl{0x7F02C0};
constexpr ImplementationID kApplyStoryFlagsCmdImpl{0x7F02C1};
constexpr ImplementationID kAcceptTrackedChangesCmdImpl{0x7F02C2};
constexpr ImplementationID kTrackChangesDataImpl{0x7F02C3};
// Bool data a second time, for a boss that carries two.
constexpr ImplementationID kBoolData2Impl{0x7F02C4};
constexpr ImplementationID kFontLookupImpl{0x7F02C5};
constexpr ImplementationID kStoryTableSizesImpl{0x7F02C6};
constexpr ImplementationID kStoryChainImpl{0x7F02C7};
// The session's callback service (310).
constexpr ImplementationID kSessionCallbacksImpl{0x7F0260};
// A story's metadata: the reference to its metadata object (75284), its sync state (42009),
// its source (set by 42008); the metadata object, the command data and the two commands.
constexpr ImplementationID kStoryMetadataRefImpl{0x7F0261};
constexpr ImplementationID kStorySyncStateImpl{0x7F0262};
constexpr ImplementationID kStorySourceImpl{0x7F0263};
constexpr ImplementationID kMetadataObjectImpl{0x7F0264};
constexpr ImplementationID kMetadataCmdDataImpl{0x7F0265};
constexpr ImplementationID kSetMetadataCmdImpl{0x7F0266};
constexpr ImplementationID kSetStorySourceCmdImpl{0x7F0267};
// The link facade (35927 on the utilities object).
constexpr ImplementationID kLinkFacadeImpl{0x7F0268};
// Utilities of the utilities object.
constexpr ImplementationID kFileURIUtilsImpl{0x7F0280};
constexpr ImplementationID kLayoutObjectUtilsImpl{0x7F0281};
constexpr ImplementationID kStoryDataUtilsImpl{0x7F0282};

// ---- Host error codes ----------------------------------------------------------------------
constexpr ErrorCode kStreamMissingInterfacesError = 29442;
constexpr ErrorCode kCommandNotCreatedError = 35850;
constexpr ErrorCode kICMLImportNoStoryError = 111626;
constexpr ErrorCode kICMLHostExceptionError = 111639;
constexpr ErrorCode kICMLExportStoppedError = 111646;
constexpr ErrorCode kDataBaseFileUnreadableError = 0x7F0401;
constexpr ErrorCode kDataBaseFileDamagedError = 0x7F0402;
constexpr ErrorCode kDataBaseFileWriteError = 0x7F0403;
constexpr ErrorCode kDataBaseWrongKindError = 0x7F0404;
// The path names a folder, FIFO, device, socket or a refused link, not a file.
constexpr ErrorCode kDataBaseNotAFileError = 0x7F0408;
// Scripting: the script could not be run or reported an error; a result read as the wrong kind.
constexpr ErrorCode kScriptFileMissingError = 0x7F0405;
constexpr ErrorCode kScriptRunFailedError = 0x7F0406;
constexpr ErrorCode kScriptDataWrongTypeError = 0x7F0407;
// Imports: the text is no ICML of the subset; no import provider reads the stream; no provider
// serves the URI's scheme.
constexpr ErrorCode kICMLUnreadableError = 0x7F0409;
constexpr ErrorCode kNoImportProviderError = 0x7F040A;
constexpr ErrorCode kNoLinkResourceProviderError = 0x7F040B;

// ---- Pages, PDF export and script labels ---------------------------------------------------
constexpr ClassID kPageBoss{0x7F0A80};
// A PDF export style: its settings (9479) and its name (4103).
constexpr ClassID kPDFExportStyleBoss{0x7F0A81};
// The PDF export command: output file (3587), UI flag (3616), settings (9479, 9488), pages (90904).
constexpr ClassID kPDFExportCmdBoss{9477};
constexpr ImplementationID kPageImpl{0x7F0A01};
constexpr ImplementationID kPageListImpl{0x7F0A02};
constexpr ImplementationID kPageOfItemUtilsImpl{0x7F0A04};
constexpr ImplementationID kPDFExportPrefsImpl{0x7F0A05};
constexpr ImplementationID kPDFSessionPrefsImpl{0x7F0A06};
constexpr ImplementationID kPDFPagesDataImpl{0x7F0A07};
constexpr ImplementationID kOutputFileDataImpl{0x7F0A08};
constexpr ImplementationID kUIFlagDataImpl{0x7F0A09};
constexpr ImplementationID kPDFExportCmdImpl{0x7F0A0A};
// Script labels of a story, with its scripting ID (30467); persistent.
constexpr ImplementationID kScriptLabelsImpl{0x7F0A0B};
constexpr ImplementationID kScriptContextUtilsImpl{0x7F0A0C};
// The PDF export command: no pages to write, or the file could not be written.
constexpr ErrorCode kPDFNoPagesError = 0x7F0A40;
constexpr ErrorCode kPDFWriteError = 0x7F0A41;
