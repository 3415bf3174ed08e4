/*
 * Translates between the names of host IDs and their numbers. One constant table, kSymbols, is the
 * source for both directions: Find goes through a hash map built from it on first use, and NameOf
 * scans the table itself. The kind is part of the key in both, since IDs of different kinds may
 * share a number and a name must not resolve as the wrong kind of ID. A host ID that resource
 * files should be able to name needs an entry in kSymbols and nothing more.
 */
#include "resources/HostSymbols.h"

#include <unordered_map>

#include "HostIDs.h"
#include "HostSelectionIDs.h"
#include "HostUIIDs.h"

namespace Host
{
namespace
{
// One table row: the identifier as text, and its kind and number together. The name points at a
// string literal, so it lives as long as the program.
struct Symbol
{
    const char* name;
    IDKey key;
};

// Writes the identifier once and uses it twice, as text and as value, so the two cannot drift
// apart and a misspelt name does not compile. The kind comes from the constant itself and is not
// stated in the row. The macro is undefined again right after the table.
#define HOST_SYMBOL(name)                                                                                    \
    {                                                                                                        \
#name, IDKey(name)                                                                                   \
    }

// The order of the rows is free for Find. For NameOf it matters only if two rows share both kind
// and number, as the earlier one is then returned.
const Symbol kSymbols[] = {
    HOST_SYMBOL(kHostPluginID),
    HOST_SYMBOL(IID_IOBJECTMODELREGISTRATION),
    HOST_SYMBOL(IID_IPLUGINLIST),
    HOST_SYMBOL(IID_IOBJECTMODEL),
    HOST_SYMBOL(IID_IOWNER),
    HOST_SYMBOL(IID_IPMPERSIST),
    HOST_SYMBOL(IID_IPMSTREAM),
    HOST_SYMBOL(IID_ISYSTEMINFO),
    HOST_SYMBOL(IID_IK2SERVICEREGISTRY),
    HOST_SYMBOL(IID_ISESSIONFLAGS),
    HOST_SYMBOL(IID_ISUBJECT),
    HOST_SYMBOL(IID_IOBSERVER),
    HOST_SYMBOL(IID_IIDLETASK),
    HOST_SYMBOL(IID_IINTDATA),
    HOST_SYMBOL(IID_IBOOLDATA),
    HOST_SYMBOL(IID_IUIDDATA),
    HOST_SYMBOL(IID_IURIDATA),
    HOST_SYMBOL(IID_IXFERBYTESHOLDER),
    HOST_SYMBOL(IID_ILINKRESOURCEHANDLER),
    HOST_SYMBOL(IID_ILINKRESOURCEHELPERHANDLER),
    HOST_SYMBOL(IID_ISTRINGDATA),
    HOST_SYMBOL(IID_IINT16LISTDATA),
    HOST_SYMBOL(IID_IWIDESTRINGDATA),
    HOST_SYMBOL(IID_IDOCUMENT),
    HOST_SYMBOL(IID_ISESSION),
    HOST_SYMBOL(IID_IAPPLICATION),
    HOST_SYMBOL(IID_IDATABASE),
    HOST_SYMBOL(IID_ICOMMAND),
    HOST_SYMBOL(IID_ICOMMANDPROCESSOR),
    HOST_SYMBOL(IID_ICOMMANDINTERCEPTOR),
    HOST_SYMBOL(IID_IK2SERVICEPROVIDER),
    HOST_SYMBOL(IID_ISTARTUPSHUTDOWN),
    HOST_SYMBOL(IID_IERRORSTRINGSERVICE),
    HOST_SYMBOL(IID_IACTIVECONTEXT),
    HOST_SYMBOL(IID_IIMPORTPROVIDER),
    HOST_SYMBOL(IID_IM2MMESSAGELISTENER),
    HOST_SYMBOL(IID_IADORNMENTSHAPE),
    HOST_SYMBOL(IID_ITIP),
    HOST_SYMBOL(IID_ISUPPRESSEDUI),
    HOST_SYMBOL(IID_IACTIONCOMPONENT),
    HOST_SYMBOL(IID_IACTIONFILTER),
    HOST_SYMBOL(IID_IDATAEXCHANGEHANDLER),
    HOST_SYMBOL(IID_IDRAGDROPTARGETFLAVORHELPER),
    HOST_SYMBOL(IID_ILAYOUTACTION),
    HOST_SYMBOL(IID_IPANELCREATOR),
    HOST_SYMBOL(IID_ICONTENTITERATORREGISTER),
    HOST_SYMBOL(IID_ISCRIPTPROVIDER),
    HOST_SYMBOL(IID_ILINKRESOURCEFACTORY),
    HOST_SYMBOL(IID_ILINKRESOURCESTATEUPDATER),
    HOST_SYMBOL(IID_IRESPONDER),
    HOST_SYMBOL(IID_IWORKSPACE),
    HOST_SYMBOL(kWorkspaceBoss),
    HOST_SYMBOL(kSessionBoss),
    HOST_SYMBOL(kApplicationBoss),
    HOST_SYMBOL(kUtilsBoss),
    HOST_SYMBOL(kDocBoss),
    HOST_SYMBOL(kDocWorkspaceBoss),
    HOST_SYMBOL(kLayoutSelectionBoss),
    HOST_SYMBOL(kTextSelectionBoss),
    HOST_SYMBOL(kTableSelectionBoss),
    HOST_SYMBOL(kStartupShutdownService),
    HOST_SYMBOL(kErrorStringService),
    HOST_SYMBOL(kSessionImpl),
    HOST_SYMBOL(kObjectModelRegistrationImpl),
    HOST_SYMBOL(kPlugInListImpl),
    HOST_SYMBOL(kServiceRegistryImpl),
    HOST_SYMBOL(kSystemInfoImpl),
    HOST_SYMBOL(kSessionFlagsImpl),
    HOST_SYMBOL(kCommandProcessorImpl),
    HOST_SYMBOL(kActiveContextImpl),
    HOST_SYMBOL(kApplicationImpl),
    HOST_SYMBOL(kSubjectImpl),
    HOST_SYMBOL(kDocumentImpl),
    HOST_SYMBOL(kWorkspaceImpl),
    HOST_SYMBOL(kCStartupShutdownProviderImpl),
    HOST_SYMBOL(kCErrorStringProviderImpl),
    HOST_SYMBOL(kCLinkResourceProviderImpl),
    HOST_SYMBOL(kCImportProviderProviderImpl),
    HOST_SYMBOL(kURIDataImpl),
    HOST_SYMBOL(kPointerDataImpl),
    HOST_SYMBOL(kPersistStringData2Impl),
    HOST_SYMBOL(IID_IPOINTERDATA),
    HOST_SYMBOL(kLinkResourceStateUpdateDataImpl),
    HOST_SYMBOL(kFrameThreadsSettingImpl),
    HOST_SYMBOL(kFrameThreadsDataImpl),
    HOST_SYMBOL(kSetFrameThreadsShownCmdImpl),
    HOST_SYMBOL(kSetFrameThreadsShownCmdBoss),
    HOST_SYMBOL(IID_ILINKSTATEUPDATEDATA),
    HOST_SYMBOL(kXferBytesHolderImpl),
    HOST_SYMBOL(kXferBytesStreamImpl),
    HOST_SYMBOL(kStringDataImpl),
    HOST_SYMBOL(kPersistStringDataImpl),
    HOST_SYMBOL(kIntDataImpl),
    HOST_SYMBOL(kBoolDataImpl),
    HOST_SYMBOL(kUIDDataImpl),
    HOST_SYMBOL(kInt16ListDataImpl),
    HOST_SYMBOL(kWideStringDataImpl),
    HOST_SYMBOL(kSignalMgrImpl),
    HOST_SYMBOL(kCContentIteratorRegisterProviderImpl),
    HOST_SYMBOL(kCActionFilterProviderImpl),
    HOST_SYMBOL(kProgressBarManagerImpl),
    HOST_SYMBOL(kMainWindowBoss),
    HOST_SYMBOL(kActionFilterService),
    HOST_SYMBOL(IID_IPROGRESSBARMANAGER),
    HOST_SYMBOL(IID_IMAINWINDOW),
    HOST_SYMBOL(IID_IWINDOW),
    HOST_SYMBOL(IID_IWINDOWOWNER),
    HOST_SYMBOL(kTextImportPreferencesImpl),
    HOST_SYMBOL(kPDFExportStyleListImpl),
    HOST_SYMBOL(kPDFDefaultStyleImpl),
    HOST_SYMBOL(kTextModelImpl),
    HOST_SYMBOL(kStoryLinkObjectImpl),
    HOST_SYMBOL(kStoryModificationRecordImpl),
    HOST_SYMBOL(kPMPersistImpl),
    HOST_SYMBOL(kScriptUtilsImpl),
    HOST_SYMBOL(kScriptArgsImpl),
    HOST_SYMBOL(kScriptObjectImpl),
    HOST_SYMBOL(kScriptManagerImpl),
    HOST_SYMBOL(kTextStoryBoss),
    HOST_SYMBOL(kLockedStoryBoss),
    HOST_SYMBOL(kLinkResourceBoss),
    HOST_SYMBOL(kScriptManagerBoss),
    HOST_SYMBOL(kContentIteratorRegisterService),
    HOST_SYMBOL(IID_ISIGNALMGR),
    HOST_SYMBOL(IID_ISCRIPTMANAGER),
    HOST_SYMBOL(IID_ISCRIPT),
    HOST_SYMBOL(IID_ISCRIPTUTILS),
    HOST_SYMBOL(IID_ISCRIPTARGUMENTS),
    HOST_SYMBOL(IID_ITEXTIMPORTPREFERENCES),
    HOST_SYMBOL(IID_IPDFEXPORTSTYLELIST),
    HOST_SYMBOL(IID_IPDFDEFAULTSTYLE),
    HOST_SYMBOL(IID_ITEXTMODEL),
    HOST_SYMBOL(IID_ISTORYLINKOBJECT),
    HOST_SYMBOL(IID_ISTORYMODIFICATIONRECORD),
};
#undef HOST_SYMBOL

// Map key that joins kind and name; both have to match for two keys to be equal.
struct KindName
{
    IDKind kind;
    std::string name;
    bool operator==(const KindName& other) const { return kind == other.kind && name == other.name; }
};
// Lets KindName serve as a key of unordered_map, which has no hash for it by default.
struct KindNameHash
{
    size_t operator()(const KindName& key) const noexcept
    {
        // The kind is shifted by one bit and mixed into the hash of the name: a kind of value 3
        // flips the bits of 6. Keys that still collide are told apart by operator==, so this
        // affects speed and not results.
        return std::hash<std::string>()(key.name) ^ (static_cast<size_t>(key.kind) << 1);
    }
};

// Returns the map from kind and name to number, shared by all lookups and never changed once
// built.
const std::unordered_map<KindName, uint32, KindNameHash>& ByName()
{
    // A function-local static is initialised once, on the first call, and the language makes other
    // threads wait until that is done.
    static const std::unordered_map<KindName, uint32, KindNameHash> table = []
    {
        std::unordered_map<KindName, uint32, KindNameHash> map;
        // emplace does not overwrite, so if a name were listed twice under one kind, its first
        // number would stay.
        for (const Symbol& symbol : kSymbols)
            map.emplace(KindName{symbol.key.kind, symbol.name}, symbol.key.number);
        return map;
    }();
    return table;
}
} // namespace

// Leaves number untouched when it returns false, so a caller has to test the result before using
// it. The match is exact, including upper and lower case.
bool HostSymbols::Find(IDKind kind, const std::string& name, uint32& number)
{
    const auto it = ByName().find(KindName{kind, name});
    if (it == ByName().end())
        return false;
    number = it->second;
    return true;
}

// Walks the whole table when the ID is unknown, so its cost grows with the table, unlike that of
// Find.
std::string HostSymbols::NameOf(IDKey key)
{
    // Compares kind and number together; a class ID does not yield the name of an interface ID
    // with the same number.
    for (const Symbol& symbol : kSymbols)
        if (symbol.key == key)
            return symbol.name;
    return std::string();
}
} // namespace Host
