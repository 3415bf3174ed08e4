#include "CErrorStringService.h"
#include "foundation/ArSchemaIteratorRegister.h"
#include "ui/VeltroUIID.h"
#include "ui/VeltroUIRegistrations.h"

namespace
{
// The UI plug-in's error texts: the codes of its prefix, from its error-string table.
class VTUIErrorStringService final : public CErrorStringService
{
public:
    explicit VTUIErrorStringService(IPMUnknown* boss)
        : CErrorStringService(boss, kVeltroUIPluginID, kVTUIErrorStringTableRsrcID)
    {
    }
};

// The UI preferences' stored data.
class VTUIIteratorRegister final : public ArSchemaIteratorRegister
{
public:
    explicit VTUIIteratorRegister(IPMUnknown* boss) : ArSchemaIteratorRegister(boss, kVTUIPersistPreferencesImpl) {}
};
} // namespace

VTUI_REGISTER_IMPLEMENTATION(VTUIErrorStringService, kVTUIErrorStringServiceImpl);
VTUI_REGISTER_IMPLEMENTATION(VTUIIteratorRegister, kVTUIIteratorRegisterImpl);
