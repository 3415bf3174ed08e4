#pragma once
#include "HostTypes.h"
#include "UIDRef.h"
#include "workflows/HeldDocumentSetting.h"

class IDataBase;

// Holds the frame-threads-shown setting of the database's document at a wanted value for the
// guard's life (the ICML import and export run with threads hidden; see HeldDocumentSetting).
// Without a document or its setting nothing is changed.
class FrameThreadsShownState : public HeldDocumentSetting
{
public:
    FrameThreadsShownState(IDataBase* database, bool16 wanted);
};

// The setting of the database's document (false without a document or setting).
bool16 GetFrameThreadsShown(IDataBase* database);
// Through host command 650; its error code (1 when it cannot be made).
[[nodiscard]] ErrorCode SetFrameThreadsShown(const UIDRef& document, bool16 shown);
