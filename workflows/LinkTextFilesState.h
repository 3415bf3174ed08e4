#pragma once
#include "HostTypes.h"
#include "UIDRef.h"
#include "workflows/HeldDocumentSetting.h"

class IDocument;

// Holds the document's setting that links placed text files at a wanted value for the guard's
// life (see HeldDocumentSetting); a null document changes nothing.
class LinkTextFilesState : public HeldDocumentSetting
{
public:
    LinkTextFilesState(bool16 wanted, IDocument* document);
};

// The setting of the document (false without a document or preferences).
bool16 GetLinkTextFiles(IDocument* document);
// Through the core's set-link-text-files command; its error code (1 when it cannot be made).
[[nodiscard]] ErrorCode SetLinkTextFiles(const UIDRef& document, bool16 value);
