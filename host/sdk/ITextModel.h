#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "WideString.h"

// The text of a story (514); a story is named by its text model's UIDRef. The text ends with
// the story's end character, which every length counts.
//
// Three change counters tell the modification record (51747) whether the story changed since
// it was last in agreement: the first counts text edits, the second formatting changes, the
// third any other change of the story. Each only grows while the story lives and is saved with
// it.
class ITextModel : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTMODEL;

    // Replaces the characters [position, position + count) (clamped to the text before the end
    // character) by the text, and counts one text edit. Inside a command it is undone with it.
    virtual void Replace(int32 position, int32 count, const WideString& text) = 0; // 3
    // The story's frames (IFrameList), with a reference; nil when it has none.
    virtual IPMUnknown* QueryFrameList() const = 0; // 4
    // The characters [position, position + count), clamped to the text before the end character.
    virtual WideString CopyText(int32 position, int32 count) const = 0; // 5
    // The strand of the text of that class, as the interface asked, with a reference; nil for
    // another strand or interface. This host's text has one: the owned items (520, 533).
    virtual IPMUnknown* QueryStrand(ClassID strand, PMIID interfaceID) const = 0; // 6
    HOST_RESERVED_SLOTS(7, 5);
    // Both are the text's length with the end character.
    virtual int32 TotalLength() const = 0; // 12
    virtual int32 GetLength() const = 0;   // 13
    virtual void Reserved14() {}
    virtual int32 GetTextChangeCount() const = 0;   // 15
    virtual int32 GetFormatChangeCount() const = 0; // 16
    virtual int32 GetOtherChangeCount() const = 0;  // 17
    HOST_RESERVED_SLOTS(18, 25);
    // Whether the story's content is held as its link's for a coming update (the host's own
    // state; the update preparation releases it with false before a re-import). Not saved.
    virtual void SetHeldForLinkUpdate(bool16 held) = 0; // 43
};
