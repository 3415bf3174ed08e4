/*
 * Declares a one-flag workspace preference that is read directly, changed through a setter that
 * marks it dirty first, and streamed by ReadWrite.
 */
#pragma once
#include "CPMUnknown.h"
#include "ITextImportPreferences.h"

class IPMStream;

namespace Host
{
// Persistent: saved with its workspace.
class TextImportPreferencesImpl final : public CPMUnknown<ITextImportPreferences>
{
public:
    explicit TextImportPreferencesImpl(IPMUnknown* boss) : CPMUnknown<ITextImportPreferences>(boss) {}

    bool16 GetLinkPlacedTextFiles() const override { return fLink; }
    void SetLinkPlacedTextFiles(bool16 link) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    // Placed text files are not linked until set or read.
    bool16 fLink = kFalse;
};
} // namespace Host
