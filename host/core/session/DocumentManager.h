#pragma once
#include <string>
#include <vector>

#include "IDFile.h"
#include "PMString.h"

namespace Host
{
class Database;
class Runtime;

// The open documents. A document is a database whose root (UID 1 when new) is a kDocBoss
// object and which holds its workspace (a kDocWorkspaceBoss object). The front document is the
// one made or opened last, or chosen with SetFront.
class DocumentManager
{
public:
    explicit DocumentManager(Runtime& runtime) : fRuntime(runtime) {}
    DocumentManager(const DocumentManager&) = delete;
    DocumentManager& operator=(const DocumentManager&) = delete;

    // "Untitled-n" when no name is given.
    Database* NewDocument(const PMString& name = PMString());
    // Nullptr with the error code and a reason (the global error is left alone).
    Database* OpenDocument(const IDFile& file, ErrorCode& error, std::string& problem);
    // Without a file: to the document's own file. The document takes the file's name.
    bool SaveDocument(Database* document, const IDFile* file, ErrorCode& error, std::string& problem);
    void CloseDocument(Database* document);
    void CloseAll();

    const std::vector<Database*>& Documents() const { return fDocuments; }
    Database* Front() const { return fDocuments.empty() ? nullptr : fDocuments.back(); }
    bool SetFront(Database* document);
    // By name (a document's name or its file's path).
    Database* Find(const std::string& name) const;

private:
    Runtime& fRuntime;
    std::vector<Database*> fDocuments;
    int32 fUntitledCount = 0;
    int32 fDocumentSerial = 0;
};
} // namespace Host
