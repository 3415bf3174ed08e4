/*
 * Makes the hyperlink classes known to the object model. Implementations are registered first,
 * then the classes that bind interfaces to them are defined, and finally the document and
 * utilities classes, which are defined elsewhere, receive extra interfaces. The implementation IDs
 * tie the steps together: an ID bound in a class here has to match an entry in the table of
 * implementations or one registered by other code.
 */
#include "hyperlinks/HyperlinkRegistration.h"

#include "HostHyperlinkIDs.h"
#include "HostIDs.h"
#include "ImplementationRegistration.h"
#include "data/GenericDataImpls.h"
#include "hyperlinks/HyperlinkFacadeImpl.h"
#include "hyperlinks/HyperlinkObjects.h"
#include "hyperlinks/HyperlinkTableImpl.h"
#include "hyperlinks/HyperlinkUtilsImpl.h"
#include "objects/ObjectModel.h"

namespace Host
{
namespace
{
// Types with a ReadWrite method use the persistent variant, so their state is stored; the others
// compute their answers or act as commands. The facade brings its own registration because its
// class is chosen only when an object is made. The model is handed the addresses of these entries,
// so they have static storage and outlive the registration call.
const ImplementationRegistration kHyperlinkImplementations[] = {
    MakePersistentImplementationRegistration<HyperlinkImpl>(kHyperlinkImpl),
    MakePersistentImplementationRegistration<HyperlinkSourceImpl>(kHyperlinkTextSourceImpl),
    MakeImplementationRegistration<HyperlinkTextSourceImpl>(kHyperlinkTextSourceRangeImpl),
    MakePersistentImplementationRegistration<HyperlinkDestinationImpl>(kHyperlinkDestinationImpl),
    MakeImplementationRegistration<HyperlinkTextAnchorImpl>(kHyperlinkTextAnchorImpl),
    MakePersistentImplementationRegistration<HyperlinkTextMarkerImpl>(kHyperlinkTextMarkerImpl),
    MakeImplementationRegistration<HyperlinkTableImpl>(kHyperlinkTableImpl),
    MakeImplementationRegistration<HyperlinkUtilsImpl>(kHyperlinkUtilsImpl),
    MakeImplementationRegistration<HyperlinkValidityImpl>(kHyperlinkValidityImpl),
    MakeHyperlinkFacadeRegistration(),
    MakeImplementationRegistration<RenameHyperlinkDestinationCmd>(kRenameHyperlinkDestinationCmdImpl),
    MakeImplementationRegistration<DeleteHyperlinkDestinationsCmd>(kDeleteHyperlinkDestinationsCmdImpl),
};

// Adds the persistence interface to the given list, which every class stored in a document needs.
// The hyperlink class passes one binding and ends up with two; the text anchor passes three and
// ends up with four. The list is taken by value so that it can be extended and then moved.
ClassDefinition HyperlinkClass(ClassID id, const char* name, std::vector<InterfaceBinding> interfaces)
{
    interfaces.push_back({IID_IPMPERSIST, kPMPersistImpl, kHostPluginID});
    return ClassDefinition{id, kInvalidClass, kHostPluginID, name, std::move(interfaces)};
}
} // namespace

void RegisterHostHyperlinkObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kHyperlinkImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    // Shared by the three destination classes, so one implementation serves them all and keeps the
    // kind as data.
    const InterfaceBinding destination{IID_IHYPERLINKDESTINATION, kHyperlinkDestinationImpl, kHostPluginID};
    // Interfaces that query each other must be on the same class: the text source range asks the
    // source for its story, and the anchor asks the marker. The two command classes are built
    // without HyperlinkClass, as commands are not stored and need no persistence. Renaming carries
    // the new name in wide string data, while deleting needs only the item list.
    const ClassDefinition classes[] = {
        HyperlinkClass(kHyperlinkBoss, "kHyperlinkBoss", {{IID_IHYPERLINK, kHyperlinkImpl, kHostPluginID}}),
        HyperlinkClass(kHyperlinkTextSourceBoss, "kHyperlinkTextSourceBoss",
                       {{IID_IHYPERLINKSOURCE, kHyperlinkTextSourceImpl, kHostPluginID},
                        {IID_IHYPERLINKTEXTSOURCE, kHyperlinkTextSourceRangeImpl, kHostPluginID}}),
        HyperlinkClass(kHyperlinkURLDestinationBoss, "kHyperlinkURLDestinationBoss", {destination}),
        HyperlinkClass(kHyperlinkListDestinationBoss, "kHyperlinkListDestinationBoss", {destination}),
        HyperlinkClass(kHyperlinkTextAnchorBoss, "kHyperlinkTextAnchorBoss",
                       {destination,
                        {IID_IHYPERLINKTEXTANCHOR, kHyperlinkTextAnchorImpl, kHostPluginID},
                        {IID_IHYPERLINKTEXTMARKER, kHyperlinkTextMarkerImpl, kHostPluginID}}),
        ClassDefinition{kRenameHyperlinkDestinationCmdBoss,
                        kInvalidClass,
                        kHostPluginID,
                        "kRenameHyperlinkDestinationCmdBoss",
                        {{IID_ICOMMAND, kRenameHyperlinkDestinationCmdImpl, kHostPluginID},
                         {IID_IWIDESTRINGDATA, kWideStringDataImpl, kHostPluginID}}},
        ClassDefinition{kDeleteHyperlinkDestinationsCmdBoss,
                        kInvalidClass,
                        kHostPluginID,
                        "kDeleteHyperlinkDestinationsCmdBoss",
                        {{IID_ICOMMAND, kDeleteHyperlinkDestinationsCmdImpl, kHostPluginID}}},
    };
    for (const ClassDefinition& definition : classes)
        model.DefineClass(definition, nullptr);
    // UpdateDestination looks for the table on the database's root object, so it has to be on the
    // document class.
    model.AddInterfaces(kDocBoss, kHostPluginID, {{IID_IHYPERLINKTABLE, kHyperlinkTableImpl, kHostPluginID}},
                        nullptr);
    model.AddInterfaces(kUtilsBoss, kHostPluginID,
                        {{IID_IHYPERLINKUTILS, kHyperlinkUtilsImpl, kHostPluginID},
                         {IID_IHYPERLINKVALIDITY, kHyperlinkValidityImpl, kHostPluginID},
                         {IID_IHYPERLINKFACADE, kHyperlinkFacadeImpl, kHostPluginID}},
                        nullptr);
}
} // namespace Host
