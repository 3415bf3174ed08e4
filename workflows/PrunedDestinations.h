#pragma once
#include <vector>

#include "IDType.h"

// Which hyperlink destinations an export of one story drops (inside the aborted sequence): the
// candidates are the destinations that are flagged, of a non-zero kind, or text anchors whose
// text lies in another story; a candidate stays when a hyperlink of this database needs it
// through a source that is text of this story or a source of the other kind, or when the
// table's second list names it. Text anchors inside this story always stay.

struct DestinationFacts
{
    UID uid;
    bool flagged = false; // the destination's slot 5
    int32 kind = 0;       // its slot 11
    bool anchorsTextElsewhere = false;
    bool anchorsTextHere = false; // a text anchor in this story's text: never a candidate
};

struct HyperlinkFacts
{
    UID destination;
    bool destinationInThisDataBase = true;
    // Its source is text of this story, or a source of the other kind.
    bool sourceKeepsDestination = false;
};

// The destinations to delete, in table order (empty: no command is made).
[[nodiscard]] std::vector<UID> DestinationsToPrune(const std::vector<DestinationFacts>& destinations,
                                                   const std::vector<HyperlinkFacts>& hyperlinks,
                                                   const std::vector<UID>& secondList);
