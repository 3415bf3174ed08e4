#pragma once
#include <map>
#include <string>

#include "CPMUnknown.h"
#include "IFontLookup.h"

namespace Host
{
// A document's fonts (15873): the host's fonts list (RuntimeOptions::fontsFile), read at the
// first lookup. A list that cannot be read is reported once and leaves no fonts.
class FontLookupImpl final : public CPMUnknown<IFontLookup>
{
public:
    explicit FontLookupImpl(IPMUnknown* boss);

    // Exact names; a "$ID/" before the name, as exported ICML writes it, is passed over.
    IPMFont* QueryFontByPostScriptName(const PMString& name, int32 style, int32 flags, double tolerance,
                                       int32 language) const override;

private:
    void ReadFontsList() const;

    mutable bool fRead = false;
    mutable std::map<std::string, std::string> fPlatformNames; // by PostScript name
};

// The lines "PostScript name<TAB>platform name" of a fonts list; '#' lines and empty ones are
// skipped, as is a line without a tab or with an empty name on either side.
std::map<std::string, std::string> ParseFontsList(const std::string& text);
} // namespace Host
