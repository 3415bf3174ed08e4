/*
 * Passes kVTPersistSessionManagerImpl, the ID under which the session manager is registered as
 * persistent, to the base class and adds nothing else.
 */
#include "foundation/ArSchemaIteratorRegister.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// The session registry's stored data.
class VTIteratorRegister final : public ArSchemaIteratorRegister
{
public:
    explicit VTIteratorRegister(IPMUnknown* boss)
        : ArSchemaIteratorRegister(boss, kVTPersistSessionManagerImpl)
    {
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTIteratorRegister, kVTIteratorRegisterImpl);
