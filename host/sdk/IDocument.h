#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// A document: the root object of a document database. Its boss carries the document's subject
// (281) and the plug-ins' document add-ins; its workspace is another object of the database.
class IDocument : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENT;

    virtual UIDRef GetDocumentRef() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 11);
    // The file's base name, or "Untitled-n" before the first save.
    virtual PMString GetName() const = 0;           // 15
    virtual void SetName(const PMString& name) = 0; // 16
    virtual UIDRef GetDocWorkSpace() const = 0;     // 17
};
