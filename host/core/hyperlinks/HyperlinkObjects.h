#pragma once
#include "CPMUnknown.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"

class IPMStream;

namespace Host
{
// kHyperlinkImpl. Persistent: name, source UID, destination UID, the destination's name and
// kind (to find it again when it went), the destination text last shown.
class HyperlinkImpl final : public CPMUnknown<IHyperlink>
{
public:
    explicit HyperlinkImpl(IPMUnknown* boss) : CPMUnknown<IHyperlink>(boss) {}

    PMString GetName() const override { return fName; }
    UID GetSource() const override { return fSource; }
    bool16 HasDestination() const override;
    bool16 IsDestinationOutOfDate() const override;
    bool16 IsDestinationMissing() const override;
    UIDRef GetDestination() const override;
    WideString GetShownDestination() const override { return fShown; }

    void Set(const PMString& name, UID source, UID destination);
    void SetName(const PMString& name);
    // The shown text becomes the destination's; a missing destination is first looked for by
    // its name and kind among the document's destinations when asked. False when it is still
    // missing (or there is none).
    bool UpdateDestination(bool findMissing);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    PMString fName;
    UID fSource;
    UID fDestination;
    PMString fDestinationName;
    int32 fDestinationKind = 0;
    WideString fShown;
};

// kHyperlinkTextSourceImpl (79108). Persistent: name, hyperlink UID, story UID.
class HyperlinkSourceImpl final : public CPMUnknown<IHyperlinkSource>
{
public:
    explicit HyperlinkSourceImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkSource>(boss) {}

    PMString GetName() const override { return fName; }
    UID GetHyperlink() const override { return fHyperlink; }
    UID GetStory() const { return fStory; }

    void Set(const PMString& name, UID story);
    void SetHyperlink(UID hyperlink);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    PMString fName;
    UID fHyperlink;
    UID fStory;
};

// The text kind of a source (79145): its range from the story's runs.
class HyperlinkTextSourceImpl final : public CPMUnknown<IHyperlinkTextSource>
{
public:
    explicit HyperlinkTextSourceImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkTextSource>(boss) {}

    UID GetStory() const override;
    int32 GetStart() const override { return Range().first; }
    int32 GetEnd() const override { return Range().second; }

private:
    std::pair<int32, int32> Range() const;
};

// kHyperlinkDestinationImpl (79107). Persistent: name, base name, kind, hidden flag, text, the
// story whose import made it (0 for none).
class HyperlinkDestinationImpl final : public CPMUnknown<IHyperlinkDestination>
{
public:
    explicit HyperlinkDestinationImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkDestination>(boss) {}

    bool16 IsHidden() const override { return fHidden; }
    PMString GetName() const override { return fName; }
    WideString GetDestinationText() const override;
    int32 GetKind() const override { return fKind; }
    PMString GetBaseName() const override { return fBaseName; }
    UID GetOwnerStory() const { return fOwnerStory; }

    void Set(const PMString& name, int32 kind, const WideString& text, bool16 hidden, UID ownerStory);
    void Rename(const PMString& name);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    PMString fName;
    PMString fBaseName;
    int32 fKind = kURLDestination;
    WideString fText;
    bool16 fHidden = kFalse;
    UID fOwnerStory;
};

// kHyperlinkTextMarkerImpl (79144). Persistent: story UID, position.
class HyperlinkTextMarkerImpl final : public CPMUnknown<IHyperlinkTextMarker>
{
public:
    explicit HyperlinkTextMarkerImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkTextMarker>(boss) {}

    UID GetStory() const override { return fStory; }
    int32 GetPosition() const override { return fPosition; }

    void Set(UID story, int32 position);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fStory;
    int32 fPosition = 0;
};

// kHyperlinkTextAnchorImpl (79117): the anchor is its own marker.
class HyperlinkTextAnchorImpl final : public CPMUnknown<IHyperlinkTextAnchor>
{
public:
    explicit HyperlinkTextAnchorImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkTextAnchor>(boss) {}

    UID GetTextMarker() const override;
    UID GetStory() const override;
};
} // namespace Host
