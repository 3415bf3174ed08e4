#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// A hyperlink's source (79108) and the text kind of source (79145). A text source is a range of
// a story's text: the characters whose runs carry the source (StoryRun::hyperlinkSource), so
// the range follows edits; it is empty when no run carries it any more.
class IHyperlinkSource : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKSOURCE;

    virtual PMString GetName() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 5);
    // The UID of the hyperlink that uses it; 0 when none does.
    virtual UID GetHyperlink() const = 0; // 9
};

class IHyperlinkTextSource : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKTEXTSOURCE;

    // The story (its text model's UID) the source sits in.
    virtual UID GetStory() const = 0; // 3
    // [start, end) in the story's text; both -1 when no character carries the source.
    virtual int32 GetStart() const = 0; // 4
    virtual int32 GetEnd() const = 0;   // 5
};
