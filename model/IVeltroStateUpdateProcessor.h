#pragma once
#include "IPMUnknown.h"
#include "UIDRef.h"
#include "model/VeltroID.h"

class IDataBase;

// The link-status processor on the session.
class IVeltroStateUpdateProcessor : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROSTATEUPDATEPROCESSOR;

    // A null resource announces that a document is opening.
    virtual void QueueStateUpdate(const UIDRef& resource) = 0; // 3
    // A null resource clears the document-opening flag.
    virtual void CancelStateUpdate(const UIDRef& resource) = 0; // 4
    // Null: every database.
    virtual void CancelStateUpdates(IDataBase* database) = 0; // 5
    // 0 done or not needed, 1 not possible or given up, 2 stopped by the user.
    virtual int32 WaitForStateUpdate(const UIDRef& resource, uint8 value,
                                     uint32 timeoutMilliseconds) = 0; // 6
    virtual void ProcessStateUpdates() = 0;                           // 7
    // Null clears the whole back-off list and the databases already seen.
    virtual void ClearBackOff(const UIDRef* resource) = 0; // 8
    virtual bool IsIdle() const = 0;                       // 9
};
