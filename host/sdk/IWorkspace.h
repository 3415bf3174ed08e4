#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;

// A workspace: the session workspace (class 8705, root of its database) or a document's.
class IWorkspace : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IWORKSPACE;

    virtual bool16 IsSessionWorkspace() const = 0;       // 3
    virtual IDataBase* GetWorkspaceDataBase() const = 0; // 4
};
