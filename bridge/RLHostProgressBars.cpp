/*
 * Keeps the registered host access in an atomic pointer. The release store pairs with the acquire
 * load, so a thread that sees the pointer also sees what was written to the table before it was
 * registered.
 */
#include "bridge/RLHostProgressBars.h"

#include <atomic>

namespace
{
std::atomic<const RLHostProgressBars*> gAccess{nullptr};
} // namespace

namespace Rilo
{
void SetHostProgressBars(const RLHostProgressBars* access)
{
    gAccess.store(access, std::memory_order_release);
}
} // namespace Rilo

namespace RiloInternal
{
const RLHostProgressBars* GetHostProgressBars()
{
    return gAccess.load(std::memory_order_acquire);
}
} // namespace RiloInternal
