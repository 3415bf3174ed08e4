#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "UIDRef.h"
#include "WideString.h"

// A hyperlink of a document (79106): a source in text and a destination. It keeps the
// destination's text (URL or anchor) as last shown, which the host's update of destinations
// (facade 79155, slot 16) brings up to date; and the destination's name, by which the update
// finds a destination again after its object went (a re-imported story's anchors).
class IHyperlink : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINK;

    HOST_RESERVED_SLOTS(3, 2);
    virtual PMString GetName() const = 0; // 5
    virtual void Reserved6() {}
    // The UID of its source (79108); 0 when it has none.
    virtual UID GetSource() const = 0; // 7
    HOST_RESERVED_SLOTS(8, 7);
    // Whether it names a destination (by object or, when the object went, by name).
    virtual bool16 HasDestination() const = 0; // 15
    HOST_RESERVED_SLOTS(16, 5);
    // The destination exists but differs from what the hyperlink last showed of it.
    virtual bool16 IsDestinationOutOfDate() const = 0; // 21
    virtual void Reserved22() {}
    // The destination's object is gone; its name is still known.
    virtual bool16 IsDestinationMissing() const = 0; // 23
    // In the hyperlink's database; a null UID when missing or none.
    virtual UIDRef GetDestination() const = 0; // 24
    // The destination text as last shown (URL, "#name" of an anchor); empty before the first
    // update.
    virtual WideString GetShownDestination() const = 0; // 25
};
