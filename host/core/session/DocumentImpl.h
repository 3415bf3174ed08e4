#pragma once
#include "CPMUnknown.h"
#include "IDocument.h"

class IPMStream;

namespace Host
{
// The document (root of a document database). Persistent: it keeps the UID of its workspace.
class DocumentImpl final : public CPMUnknown<IDocument>
{
public:
    explicit DocumentImpl(IPMUnknown* boss) : CPMUnknown<IDocument>(boss) {}

    UIDRef GetDocumentRef() const override;
    PMString GetName() const override;
    void SetName(const PMString& name) override;
    UIDRef GetDocWorkSpace() const override;

    void SetWorkspaceUID(UID workspace);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fWorkspace;
};
} // namespace Host
