/*
 * Lists a document's hyperlinks and destinations by asking the database for objects of the
 * matching classes, so nothing has to be registered with the table. Both lists are cached, for
 * different reasons: destinations to keep handed-out pointers stable, hyperlinks to save repeated
 * gathering.
 */
#include "hyperlinks/HyperlinkTableImpl.h"

#include <utility>

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "database/ObjectsOfClasses.h"
#include "database/Database.h"

namespace Host
{
std::vector<UID> HyperlinkDestinationsOf(IDataBase* database)
{
    return ObjectsOfClasses(database,
                            {kHyperlinkURLDestinationBoss, kHyperlinkListDestinationBoss, kHyperlinkTextAnchorBoss});
}

const std::vector<UID>& HyperlinkTableImpl::Destinations() const
{
    std::vector<UID> now = HyperlinkDestinationsOf(::GetDataBase(this));
    // Assigning only on a difference keeps the old buffer, so the pointers from separate begin and
    // end calls belong to the same array.
    if (now != fDestinations)
        fDestinations = std::move(now);
    return fDestinations;
}

IHyperlinkTable::DestinationIterator HyperlinkTableImpl::BeginDestinations() const
{
    return Destinations().data();
}

IHyperlinkTable::DestinationIterator HyperlinkTableImpl::EndDestinations() const
{
    const std::vector<UID>& destinations = Destinations();
    return destinations.data() + destinations.size();
}

const std::vector<UID>& HyperlinkTableImpl::Hyperlinks() const
{
    IDataBase* database = ::GetDataBase(this);
    const auto* objects = dynamic_cast<const Database*>(database);
    if (!objects || !fHyperlinksGathered || objects->ObjectsGeneration() != fHyperlinksGeneration)
    {
        fHyperlinks = ObjectsOfClasses(database, {kHyperlinkBoss});
        // A database of another type has no generation to compare, so the flag stays false and
        // each call gathers afresh.
        fHyperlinksGathered = objects != nullptr;
        fHyperlinksGeneration = objects ? objects->ObjectsGeneration() : 0;
    }
    return fHyperlinks;
}

UID HyperlinkTableImpl::GetNthHyperlink(int32 n) const
{
    const std::vector<UID>& hyperlinks = Hyperlinks();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return n >= 0 && static_cast<size_t>(n) < hyperlinks.size() ? hyperlinks[static_cast<size_t>(n)] : kInvalidUID;
}

int32 HyperlinkTableImpl::CountHyperlinks() const
{
    return static_cast<int32>(Hyperlinks().size());
}
} // namespace Host
