#pragma once
#include "CPMUnknown.h"
#include "IFontLookup.h"

namespace Host
{
// kFontLookupImpl (15873, on the document): the fonts this host knows are those the document's
// stories use (tables included), by the PostScript names of FontNames.h. An unknown or empty
// name finds nothing.
class FontLookupImpl final : public CPMUnknown<IFontLookup>
{
public:
    explicit FontLookupImpl(IPMUnknown* boss) : CPMUnknown<IFontLookup>(boss) {}

    IFontInfo* QueryFontByPostScriptName(const PMString& postScriptName, int32, int32, double,
                                         int32) const override;
};
} // namespace Host
