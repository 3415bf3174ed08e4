#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDRef.h"

// A document: the root object of a document database. Its boss carries the document's subject
// (281) and the plug-ins' document add-ins; its workspace is another object of the database.
class IDocument : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENT;

    virtual UIDRef GetDocumentRef() const = 0; // 3
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual void Reserved11() {}
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    // The file's base name, or "Untitled-n" before the first save.
    virtual PMString GetName() const = 0;           // 15
    virtual void SetName(const PMString& name) = 0; // 16
    virtual UIDRef GetDocWorkSpace() const = 0;     // 17
};
