#include "CErrorStringService.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// The core's error texts: the codes of its prefix, from its error-string table.
class VTErrorStringService final : public CErrorStringService
{
public:
    explicit VTErrorStringService(IPMUnknown* boss)
        : CErrorStringService(boss, kVeltroPluginID, kVTErrorStringTableRsrcID)
    {
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTErrorStringService, kVTErrorStringServiceImpl);
