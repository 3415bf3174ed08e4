#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

// Holds one on/off setting of a document at a wanted value for the guard's life. The setting
// goes back to its former value at the end whenever it still holds the value the guard set,
// also after a failed operation (this host keeps a failed sequence's work, so nothing else
// would put it back); a setting changed meanwhile by someone else is left alone. Without the
// document or its setting, or when the setting already has the value, nothing is changed.
class HeldDocumentSetting
{
public:
    // The value, with *present false (and the value false) when the document or setting is missing.
    using Getter = bool16 (*)(const UIDRef& document, bool* present);
    using Setter = ErrorCode (*)(const UIDRef& document, bool16 value);

    HeldDocumentSetting(const UIDRef& document, bool16 wanted, Getter get, Setter set);
    ~HeldDocumentSetting();
    HeldDocumentSetting(const HeldDocumentSetting&) = delete;
    HeldDocumentSetting& operator=(const HeldDocumentSetting&) = delete;

private:
    Getter fGet;
    Setter fSet;
    UIDRef fDocument; // null when the guard changed nothing
    bool16 fPrevious = kFalse;
    bool16 fWanted = kFalse;
};
