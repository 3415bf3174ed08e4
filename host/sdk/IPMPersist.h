#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IPMStream;

// The persistence of an object's implementations (304): one implementation's data written to a
// stream or read back from one, the form a database file keeps it in, behind its ID.
class IPMPersist : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPMPERSIST;

    // The persistent implementation behind the interface, or kInvalidImpl.
    virtual ImplementationID GetImplementation(PMIID interfaceID) const = 0; // 3
    // Writing: the implementation ID, then that implementation's data. Reading: the ID stored at
    // the stream's position, which must be the given one, then the data into that
    // implementation; the object is marked changed first, so that a command takes it back with
    // itself. kFailure (nothing read) for an ID the object does not have or a mismatch.
    virtual ErrorCode ReadWrite(IPMStream* stream, ImplementationID implementation) = 0; // 4
};
