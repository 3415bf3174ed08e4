#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IApplication;
class IActiveContext;
class ICommandProcessor;
class IDataBase;

// The host session: one per run of the host. Its boss also carries the object-model
// registration (260), the system information (269), the plug-in list (270), the service
// registry (288), the session flags (335) and the plug-ins' session add-ins.
class ISession : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISESSION;

    // Decision: slot 3 is the active context (the front document, its workspace or the session
    // workspace, and the selection). It is never nil while the session runs; no reference is
    // added.
    virtual IActiveContext* GetActiveContext() const = 0; // 3
    virtual IDataBase* GetWorkspaceDataBase() const = 0;  // 4
    virtual bool16 IsShuttingDown() const = 0;            // 5
    // With a reference added.
    virtual IApplication* QueryApplication() const = 0; // 6
    virtual int32 CountDocuments() const = 0;           // 7
    // The session workspace (class 8705), the root of the workspace database.
    virtual UIDRef GetWorkspaceRef() const = 0; // 8
    // With a reference added.
    virtual ICommandProcessor* QueryCommandProcessor() const = 0; // 9
};

// The session of the calling code; nil before the host has made it or after it ended.
HOST_API ISession* GetExecutionContextSession();
