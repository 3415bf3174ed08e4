#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "WideString.h"

// A hyperlink destination (79107), and the text kind of destination, the anchor (79117) with
// its place in text (79144, on the anchor itself).
class IHyperlinkDestination : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKDESTINATION;

    enum Kind : int32
    {
        kURLDestination = 0,
        // A destination given inline by a hyperlink as a list of items (its URL the first text
        // item), made for that hyperlink only.
        kListDestination = 1,
        // A text anchor; its names are the ones made unique for an export.
        kTextAnchor = 2,
    };

    HOST_RESERVED_SLOTS(3, 2);
    // Hidden destinations are not offered for other hyperlinks (each belongs to one).
    virtual bool16 IsHidden() const = 0; // 5
    virtual PMString GetName() const = 0; // 6
    // What a hyperlink to it shows: the URL, or "#" and the anchor's base name.
    virtual WideString GetDestinationText() const = 0; // 7
    HOST_RESERVED_SLOTS(8, 3);
    virtual int32 GetKind() const = 0; // 11
    virtual void Reserved12() {}
    // The name it was made with; renames keep it.
    virtual PMString GetBaseName() const = 0; // 13
};

class IHyperlinkTextAnchor : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKTEXTANCHOR;

    virtual void Reserved3() {}
    // The UID of its text marker (79144): the anchor itself.
    virtual UID GetTextMarker() const = 0; // 4
    // The story (text model UID) it sits in.
    virtual UID GetStory() const = 0; // 5
};

class IHyperlinkTextMarker : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKTEXTMARKER;

    virtual UID GetStory() const = 0;     // 3
    // The offset in the story's text where the anchor was imported (it does not follow edits).
    virtual int32 GetPosition() const = 0; // 4
};
