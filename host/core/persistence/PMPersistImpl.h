/*
 * Declares the IPMPersist implementation attached to a boss, which answers implementation lookups
 * by interface ID and streams data by implementation ID.
 */
#pragma once
#include "CPMUnknown.h"
#include "IPMPersist.h"

namespace Host
{
class PMPersistImpl final : public CPMUnknown<IPMPersist>
{
public:
    explicit PMPersistImpl(IPMUnknown* boss) : CPMUnknown<IPMPersist>(boss) {}

    ImplementationID GetImplementation(PMIID interfaceID) const override;
    ErrorCode ReadWrite(IPMStream* stream, ImplementationID implementation) override;
};
} // namespace Host
