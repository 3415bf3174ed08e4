#pragma once
#include "CPMUnknown.h"
#include "ITextModel.h"

class IPMStream;

namespace Host
{
// The text of a story and its change counters. Persistent.
class TextModelImpl final : public CPMUnknown<ITextModel>
{
public:
    enum ChangeKind
    {
        kTextChange = 0,
        kFormatChange = 1,
        kOtherChange = 2,
    };

    explicit TextModelImpl(IPMUnknown* boss) : CPMUnknown<ITextModel>(boss) {}

    void Replace(int32 position, int32 count, const WideString& text) override;
    WideString CopyText(int32 position, int32 count) const override;
    IPMUnknown* QueryFrameList() const override;
    IPMUnknown* QueryStrand(ClassID strand, PMIID interfaceID) const override;
    int32 TotalLength() const override { return GetLength(); }
    int32 GetLength() const override { return fText.NumUTF16TextChars() + 1; }
    int32 GetTextChangeCount() const override { return fCounts[kTextChange]; }
    int32 GetFormatChangeCount() const override { return fCounts[kFormatChange]; }
    int32 GetOtherChangeCount() const override { return fCounts[kOtherChange]; }
    void SetHeldForLinkUpdate(bool16 held) override { fHeld = held ? kTrue : kFalse; }
    bool16 IsHeldForLinkUpdate() const { return fHeld; }

    // Counts one change of the story (PreDirty first, so undo restores the count). Replace
    // counts its own text edits; the host's formatting and other story changes come here.
    void NoteChange(ChangeKind kind);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    void Clamp(int32& position, int32& count) const;

    WideString fText;
    int32 fCounts[3] = {0, 0, 0};
    bool16 fHeld = kFalse;
};
} // namespace Host
