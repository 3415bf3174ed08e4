#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDataBase;

// Holds a document's frame-threads-shown setting at a wanted value for the guard's life (the
// ICML import and export run with threads hidden). The setting goes back to its former value at
// the end whenever it still holds the value the guard set, also after a failed operation (this
// host keeps a failed sequence's work, so nothing else would put it back); a setting changed
// meanwhile by someone else is left alone. Without a document or its setting, or when the
// setting already has the value, nothing is changed.
class FrameThreadsShownState
{
public:
    FrameThreadsShownState(IDataBase* database, bool16 wanted);
    ~FrameThreadsShownState();
    FrameThreadsShownState(const FrameThreadsShownState&) = delete;
    FrameThreadsShownState& operator=(const FrameThreadsShownState&) = delete;

private:
    UIDRef fDocument; // null when the guard changed nothing
    bool16 fPrevious = kFalse;
    bool16 fWanted = kFalse;
};

// The setting of the database's document (false without a document or setting).
bool16 GetFrameThreadsShown(IDataBase* database);
// Through host command 650; its error code (1 when it cannot be made).
[[nodiscard]] ErrorCode SetFrameThreadsShown(const UIDRef& document, bool16 shown);
