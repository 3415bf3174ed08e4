/*
 * The constructor remembers the document only after a successful set, and that record alone makes
 * the destructor restore the former value.
 */
#include "workflows/HeldDocumentSetting.h"

#include "workflows/PendingErrorAside.h"

HeldDocumentSetting::HeldDocumentSetting(const UIDRef& document, bool16 wanted, Getter get, Setter set)
    : fGet(get), fSet(set), fWanted(wanted ? kTrue : kFalse)
{
    bool present = false;
    fPrevious = fGet(document, &present);
    if (!present || fPrevious == fWanted)
        return;
    if (fSet(document, fWanted) == kSuccess)
        fDocument = document;
}

HeldDocumentSetting::~HeldDocumentSetting()
{
    if (fDocument.IsNull())
        return;
    bool present = false;
    // A missing setting reads as false, which equals a wanted false, so present is checked too.
    if (fGet(fDocument, &present) != fWanted || !present)
        return;
    WithPendingErrorSetAside([this] { static_cast<void>(fSet(fDocument, fPrevious)); });
}
