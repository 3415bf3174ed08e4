#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IDocument;
class IDataBase;

// Where the user works: the front document (if any) and the workspace that goes with it.
class IActiveContext : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IACTIVECONTEXT;

    // Not reference counted; nil without documents.
    virtual IDocument* GetContextDocument() const = 0; // 3
    // The front document's workspace, else the session workspace.
    virtual UIDRef GetContextWorkspace() const = 0;    // 4
    virtual IDataBase* GetContextDataBase() const = 0; // 5
};
