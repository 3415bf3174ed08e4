/*
 * Works in two passes: it first collects the destinations that may go, then takes back those still
 * needed. The result keeps the order of the input table because removal does not reorder the rest.
 */
#include "workflows/PrunedDestinations.h"

#include <algorithm>

std::vector<UID> DestinationsToPrune(const std::vector<DestinationFacts>& destinations,
                                     const std::vector<HyperlinkFacts>& hyperlinks,
                                     const std::vector<UID>& secondList)
{
    std::vector<UID> doomed;
    for (const DestinationFacts& destination : destinations)
        if (!destination.anchorsTextHere &&
            (destination.flagged || destination.kind != 0 || destination.anchorsTextElsewhere))
            doomed.push_back(destination.uid);
    // Removes each occurrence of the UID; one that was not a candidate, or was already spared,
    // changes nothing.
    const auto spare = [&doomed](UID uid)
    { doomed.erase(std::remove(doomed.begin(), doomed.end(), uid), doomed.end()); };
    for (auto hyperlink = hyperlinks.rbegin(); hyperlink != hyperlinks.rend(); ++hyperlink)
        if (hyperlink->destinationInThisDataBase && hyperlink->sourceKeepsDestination)
            spare(hyperlink->destination);
    for (auto uid = secondList.rbegin(); uid != secondList.rend(); ++uid)
        spare(*uid);
    return doomed;
}
