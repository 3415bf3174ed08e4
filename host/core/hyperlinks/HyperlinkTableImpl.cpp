#include "hyperlinks/HyperlinkTableImpl.h"

#include <algorithm>

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"

namespace Host
{
std::vector<UID> ObjectsOfClasses(IDataBase* database, std::initializer_list<ClassID> classes)
{
    std::vector<UID> found;
    for (int32 i = 0, count = database ? database->CountUIDs() : 0; i < count; ++i)
    {
        const UID uid = database->GetNthUID(i);
        if (std::find(classes.begin(), classes.end(), database->GetClass(uid)) != classes.end())
            found.push_back(uid);
    }
    return found;
}

std::vector<UID> HyperlinkDestinationsOf(IDataBase* database)
{
    return ObjectsOfClasses(database,
                            {kHyperlinkURLDestinationBoss, kHyperlinkListDestinationBoss, kHyperlinkTextAnchorBoss});
}

const std::vector<UID>& HyperlinkTableImpl::Destinations() const
{
    std::vector<UID> now = HyperlinkDestinationsOf(::GetDataBase(this));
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

UID HyperlinkTableImpl::GetNthHyperlink(int32 n) const
{
    const std::vector<UID> hyperlinks = ObjectsOfClasses(::GetDataBase(this), {kHyperlinkBoss});
    return n >= 0 && static_cast<size_t>(n) < hyperlinks.size() ? hyperlinks[static_cast<size_t>(n)] : kInvalidUID;
}

int32 HyperlinkTableImpl::CountHyperlinks() const
{
    return static_cast<int32>(ObjectsOfClasses(::GetDataBase(this), {kHyperlinkBoss}).size());
}
} // namespace Host
