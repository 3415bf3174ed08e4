#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDocument;

// Holds a document's setting that links placed text files at a wanted value for the guard's
// life. The setting goes back to its former value at the end whenever it still holds the value
// the guard set, also after a failed operation (this host keeps a failed sequence's work, so
// nothing else would put it back); a setting changed meanwhile by someone else is left alone.
// Without a document, or when the setting already has the value, nothing is changed.
class LinkTextFilesState
{
public:
    LinkTextFilesState(bool16 wanted, IDocument* document);
    ~LinkTextFilesState();
    LinkTextFilesState(const LinkTextFilesState&) = delete;
    LinkTextFilesState& operator=(const LinkTextFilesState&) = delete;

private:
    UIDRef fDocument; // null when the guard changed nothing
    bool16 fPrevious = kFalse;
    bool16 fWanted = kFalse;
};

// The setting of the document (false without a document or preferences).
bool16 GetLinkTextFiles(IDocument* document);
// Through the core's set-link-text-files command; its error code (1 when it cannot be made).
[[nodiscard]] ErrorCode SetLinkTextFiles(const UIDRef& document, bool16 value);
