/*
 * Prepares a document's hyperlink destinations for the export of one story, by renaming text
 * anchors and by deleting destinations. Both public functions read the hyperlink table on the
 * database's root object and turn it into simple data: a table of names by index, or lists of
 * facts. MakeNamesUnique and DestinationsToPrune decide on that data, and the changes go back to
 * the document as host commands.
 */
#include "workflows/ExportDestinations.h"

#include <vector>

#include "CmdUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkListEntry.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkTable.h"
#include "IHyperlinkUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "workflows/PrunedDestinations.h"
#include "workflows/UniqueDestinationNames.h"

namespace
{
// A nil database gives a nil table, which both callers test before they go on.
InterfacePtr<IHyperlinkTable> QueryHyperlinkTable(IDataBase* database)
{
    return database ? InterfacePtr<IHyperlinkTable>(database, database->GetRootUID(), IID_IHYPERLINKTABLE)
                    : InterfacePtr<IHyperlinkTable>();
}

// The table's destinations as they are when asked: renames do not change the set.
std::vector<UID> DestinationsOf(const IHyperlinkTable& table)
{
    return std::vector<UID>(table.BeginDestinations(), table.EndDestinations());
}

// Shows the destinations to MakeNamesUnique as a numbered table. An index refers to the list of
// UIDs copied at construction, so renaming one destination does not move the others. Indexes must
// lie from 0 to Count() - 1 and are not checked. A destination that cannot be opened has empty
// texts and is not of the uniqued kind.
class DocumentDestinationNames final : public DestinationNameTable
{
public:
    // The utilities are kept as a plain pointer, so the caller's Utils object has to outlive this
    // table.
    DocumentDestinationNames(IDataBase* database, std::vector<UID> destinations, IHyperlinkUtils* utils)
        : fDataBase(database), fDestinations(std::move(destinations)), fUtils(utils)
    {
    }

    int32 Count() const override { return static_cast<int32>(fDestinations.size()); }
    // Only text anchors answer true here; destinations of other kinds are reported as outside the
    // renaming.
    bool IsUniquedKind(int32 index) const override
    {
        InterfacePtr<IHyperlinkDestination> destination(Destination(index));
        return destination && destination->GetKind() == IHyperlinkDestination::kTextAnchor;
    }
    // Read from the document at each call, so the answer includes renames already made.
    PMString Name(int32 index) const override
    {
        InterfacePtr<IHyperlinkDestination> destination(Destination(index));
        return destination ? destination->GetName() : PMString();
    }
    PMString BaseText(int32 index) const override
    {
        InterfacePtr<IHyperlinkDestination> destination(Destination(index));
        return destination ? destination->GetBaseName() : PMString();
    }
    // Uses fUtils without a test, relying on MakeDestinationNamesUnique to return early when there
    // are no utilities. A command that cannot be made gives kCommandNotCreatedError, otherwise the
    // command's own result comes back.
    ErrorCode Rename(int32 index, const PMString& baseText, const PMString& candidate) override
    {
        InterfacePtr<ICommand> command(fUtils->CreateRenameDestinationCommand(
            UIDRef(fDataBase, fDestinations[static_cast<size_t>(index)]), baseText, candidate));
        return command ? CmdUtils::ProcessCommand(command) : kCommandNotCreatedError;
    }

private:
    InterfacePtr<IHyperlinkDestination> Destination(int32 index) const
    {
        return InterfacePtr<IHyperlinkDestination>(fDataBase, fDestinations[static_cast<size_t>(index)],
                                                   IID_IHYPERLINKDESTINATION);
    }

    IDataBase* fDataBase;
    std::vector<UID> fDestinations;
    IHyperlinkUtils* fUtils;
};

// Gathers what the pruning needs to know of one destination. For an anchor with a text marker
// exactly one of the two text flags is set: an anchor in story 50 seen from story 40 is elsewhere,
// seen from story 50 it is here. Without an anchor or a marker both stay false.
DestinationFacts FactsOf(IDataBase* database, UID uid, UID story)
{
    DestinationFacts facts;
    facts.uid = uid;
    if (InterfacePtr<IHyperlinkDestination> destination(database, uid, IID_IHYPERLINKDESTINATION); destination)
    {
        facts.flagged = destination->IsHidden() != kFalse;
        facts.kind = destination->GetKind();
    }
    InterfacePtr<IHyperlinkTextAnchor> anchor(database, uid, IID_IHYPERLINKTEXTANCHOR);
    InterfacePtr<IHyperlinkTextMarker> text(database, anchor ? anchor->GetTextMarker() : kInvalidUID,
                                            IID_IHYPERLINKTEXTMARKER);
    // The anchor may be used after testing only text, because without an anchor the marker is
    // asked for with kInvalidUID and comes out nil.
    facts.anchorsTextElsewhere = text && anchor->GetStory() != story;
    facts.anchorsTextHere = text && anchor->GetStory() == story;
    return facts;
}

HyperlinkFacts FactsOf(IDataBase* database, const IHyperlink& hyperlink, UID story)
{
    HyperlinkFacts facts;
    const UIDRef destination = hyperlink.GetDestination();
    facts.destination = destination.GetUID();
    // A hyperlink can point into another document, where the same UID number means a different
    // object, so the UID alone does not identify the destination.
    facts.destinationInThisDataBase = destination.GetDataBase() == database;
    InterfacePtr<IHyperlinkSource> source(database, hyperlink.GetSource(), IID_IHYPERLINKSOURCE);
    InterfacePtr<IHyperlinkTextSource> text(source, IID_IHYPERLINKTEXTSOURCE);
    InterfacePtr<IPMUnknown> other(source, IID_IHYPERLINKOTHERSOURCE);
    // A text source counts only when it lies in the exported story; a source with the other
    // interface counts wherever it is. A hyperlink whose source cannot be opened gets false.
    facts.sourceKeepsDestination = (text && text->GetStory() == story) || other;
    return facts;
}
} // namespace

void MakeDestinationNamesUnique(IDataBase* database)
{
    InterfacePtr<IHyperlinkTable> table(QueryHyperlinkTable(database));
    Utils<IHyperlinkUtils> utils;
    if (!table || !utils)
        return;
    // The UIDs are copied out of the table here, so the renaming does not walk the table while
    // commands run.
    DocumentDestinationNames names(database, DestinationsOf(*table), utils);
    MakeNamesUnique(names);
}

void PruneHyperlinkDestinations(const UIDRef& story)
{
    IDataBase* database = story.GetDataBase();
    InterfacePtr<IHyperlinkTable> table(QueryHyperlinkTable(database));
    if (!table || story.GetUID() == kInvalidUID)
        return;
    std::vector<DestinationFacts> destinations;
    // Entries that do not open as a destination are left out of the facts.
    for (const UID uid : DestinationsOf(*table))
        if (InterfacePtr<IHyperlinkDestination>(database, uid, IID_IHYPERLINKDESTINATION))
            destinations.push_back(FactsOf(database, uid, story.GetUID()));
    std::vector<HyperlinkFacts> hyperlinks;
    for (int32 i = 0, count = table->CountHyperlinks(); i < count; ++i)
        if (InterfacePtr<IHyperlink> hyperlink(database, table->GetNthHyperlink(i), IID_IHYPERLINK); hyperlink)
            hyperlinks.push_back(FactsOf(database, *hyperlink, story.GetUID()));
    // Holds the destinations that bookmarks point to; the same UID can appear more than once.
    std::vector<UID> secondList;
    for (int32 i = 0, count = table->CountBookmarks(); i < count; ++i)
        if (InterfacePtr<IHyperlinkListEntry> entry(database, table->GetNthBookmark(i), IID_IHYPERLINKLISTENTRY);
            entry)
            secondList.push_back(entry->GetDestination());

    // The choice is made from the collected facts alone, and the document is unchanged until the
    // delete command below.
    const std::vector<UID> doomed = DestinationsToPrune(destinations, hyperlinks, secondList);
    Utils<IHyperlinkUtils> utils;
    if (doomed.empty() || !utils)
        return;
    UIDList list(database);
    for (const UID uid : doomed)
        list.Append(uid);
    InterfacePtr<ICommand> command(utils->CreateDeleteDestinationsCommand(list));
    if (command)
        static_cast<void>(CmdUtils::ProcessCommand(command));
}
