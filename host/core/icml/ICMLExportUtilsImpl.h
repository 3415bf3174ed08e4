#pragma once
#include "CPMUnknown.h"
#include "IICMLExportUtils.h"

namespace Host
{
// kICMLExportUtilsImpl: the story's ICML (WriteICMLStory) written in pieces of at most 4 KB;
// stops at the first write that takes less than its piece, with 111646.
class ICMLExportUtilsImpl final : public CPMUnknown<IICMLExportUtils>
{
public:
    explicit ICMLExportUtilsImpl(IPMUnknown* boss) : CPMUnknown<IICMLExportUtils>(boss) {}

    ErrorCode ExportToStream(IPMStream* stream, const UIDList& stories) override;

    // A test switch: while on, the export raises std::runtime_error before it writes.
    static void SetThrowsForTesting(bool throws);
};
} // namespace Host
