#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IHyperlinkTable.h"

namespace Host
{
// kHyperlinkTableImpl (on the document): the document's objects of the hyperlink classes, in
// UID order. The destination iterators of two calls belong together (in either order) while
// the document's destinations stay the same; a change of them ends earlier iterators.
class HyperlinkTableImpl final : public CPMUnknown<IHyperlinkTable>
{
public:
    explicit HyperlinkTableImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkTable>(boss) {}

    DestinationIterator BeginDestinations() const override;
    DestinationIterator EndDestinations() const override;
    UID GetNthHyperlink(int32 n) const override;
    int32 CountHyperlinks() const override;
    UID GetNthBookmark(int32) const override { return kInvalidUID; }
    int32 CountBookmarks() const override { return 0; }

private:
    // The destinations now, kept in the same storage while they stay the same.
    const std::vector<UID>& Destinations() const;

    // The hyperlinks, gathered again only once objects were added or removed.
    const std::vector<UID>& Hyperlinks() const;

    mutable std::vector<UID> fDestinations;
    mutable std::vector<UID> fHyperlinks;
    mutable uint64 fHyperlinksGeneration = 0;
    mutable bool fHyperlinksGathered = false;
};

// The document's destinations (all three kinds), ascending.
std::vector<UID> HyperlinkDestinationsOf(IDataBase* database);
} // namespace Host
