/*
 * Keeps the list of open documents and makes, loads, saves, reorders and closes them. NewDocument
 * and OpenDocument both build a Database, number it and append it; since the last entry is the
 * front one, the newcomer becomes the front document. Saving, closing and reordering act only on
 * pointers found in that list. A closed document leaves the list, is closed and is then handed to
 * the runtime.
 */
#include "session/DocumentManager.h"

#include <algorithm>
#include <filesystem>

#include "FileUtils.h"
#include "HostIDs.h"
#include "HostRuntime.h"
#include "database/Database.h"
#include "files/RegularFile.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "session/DocumentImpl.h"

namespace Host
{
namespace
{
PMString NameOfFile(const IDFile& file)
{
    return FileUtils::GetBaseFileName(file);
}

// Makes paths comparable as text: from the directory /work, "docs/../a" becomes "/work/a". If no
// absolute path can be made, the given text is used unchanged.
std::string Absolute(const IDFile& file)
{
    std::error_code error;
    const auto path = std::filesystem::absolute(file.GetUTF8Path(), error);
    return error ? file.GetUTF8Path() : path.lexically_normal().string();
}
} // namespace

Database* DocumentManager::NewDocument(const PMString& name)
{
    PMString documentName = name;
    // The count rises only for unnamed documents and is not lowered on closing, so a number given
    // to one is not given to the next.
    if (documentName.IsEmpty())
        documentName.SetCString(("Untitled-" + std::to_string(++fUntitledCount)).c_str());
    auto* document = new Database(fRuntime.Objects(), IDataBase::kDocumentDataBase, documentName);
    const UID root = document->CreateObject(kDocBoss);
    const UID workspace = document->CreateObject(kDocWorkspaceBoss);
    document->SetRoot(root);
    if (Boss* boss = document->FindBoss(root))
        if (const Boss::Instance* instance = boss->Materialize(IID_IDOCUMENT))
            static_cast<DocumentImpl*>(instance->object)->SetWorkspaceUID(workspace);
    // A new document's data is made now, not when first asked for: what it starts from (the
    // session's preferences ...) is what holds at its creation.
    for (const UID uid : {root, workspace})
        if (Boss* boss = document->FindBoss(uid))
            boss->MaterializePersistent();
    // New and opened documents draw on the same counter, so their serials follow one sequence.
    document->SetScriptingSerial(++fDocumentSerial);
    document->SetModified(kFalse);
    fDocuments.push_back(document);
    return document;
}

Database* DocumentManager::OpenDocument(const IDFile& file, ErrorCode& error, std::string& problem)
{
    const std::string wanted = Absolute(file);
    for (Database* open : fDocuments)
        if (open->GetSysFile() && Absolute(*open->GetSysFile()) == wanted)
        {
            error = kDataBaseFileUnreadableError;
            problem = "\"" + file.GetUTF8Path() + "\" is open already";
            return nullptr;
        }
    // Nothing is built until the contents are read and their kind and root class accepted, so the
    // early returns have no Database to dispose of.
    DataBaseContents contents;
    if (!Database::ReadFile(file, contents, error, problem))
        return nullptr;
    if (contents.kind != IDataBase::kDocumentDataBase || contents.RootClass() != kDocBoss)
    {
        error = kDataBaseWrongKindError;
        problem = "\"" + file.GetUTF8Path() + "\" holds no document";
        return nullptr;
    }
    auto* document = new Database(fRuntime.Objects(), IDataBase::kDocumentDataBase, NameOfFile(file));
    document->Restore(contents);
    document->SetScriptingSerial(++fDocumentSerial);
    document->SetFile(file);
    document->SetModified(kFalse);
    fDocuments.push_back(document);
    return document;
}

bool DocumentManager::SaveDocument(Database* document, const IDFile* file, ErrorCode& error,
                                   std::string& problem)
{
    // The pointer is only compared here, so one that is not listed is turned away before anything
    // is read through it.
    if (!document || std::find(fDocuments.begin(), fDocuments.end(), document) == fDocuments.end())
    {
        error = kFailure;
        problem = "no such document";
        return false;
    }
    // A file passed in wins over the document's own; with neither, the target is empty and the
    // save is refused.
    const IDFile target = file ? *file : (document->GetSysFile() ? *document->GetSysFile() : IDFile());
    if (target.IsEmpty())
    {
        error = kFailure;
        problem = "the document \"" + document->GetName().GetUTF8String() + "\" has no file yet";
        return false;
    }
    // Moving the saved file over another open database's file would leave that one's next save
    // to destroy this one, or the other way round.
    for (const Database* other : fDocuments)
        if (other != document && other->GetSysFile() &&
            NameTheSameFile(other->GetSysFile()->GetUTF8Path(), target.GetUTF8Path()))
        {
            error = kDataBaseFileWriteError;
            problem = "\"" + target.GetUTF8Path() + "\" is the file of the open document \"" +
                      other->GetName().GetUTF8String() + "\"";
            return false;
        }
    const IDFile& workspace = fRuntime.Options().workspaceFile;
    if (!workspace.IsEmpty() && NameTheSameFile(workspace.GetUTF8Path(), target.GetUTF8Path()))
    {
        error = kDataBaseFileWriteError;
        problem = "\"" + target.GetUTF8Path() + "\" is the file of the session workspace";
        return false;
    }
    if (!document->SaveToFile(target, problem))
    {
        error = kDataBaseFileWriteError;
        return false;
    }
    // Renamed only after the write succeeded, so a failed save keeps the old name.
    document->SetName(NameOfFile(target));
    return true;
}

void DocumentManager::CloseDocument(Database* document)
{
    const auto it = std::find(fDocuments.begin(), fDocuments.end(), document);
    if (it == fDocuments.end())
        return;
    // Taken off the list first, so lookups made while it closes no longer find it.
    fDocuments.erase(it);
    document->Close();
    fRuntime.Retire(document);
}

void DocumentManager::CloseAll()
{
    // Each call removes the last entry, so the loop ends, and the front document closes first.
    while (!fDocuments.empty())
        CloseDocument(fDocuments.back());
}

bool DocumentManager::SetFront(Database* document)
{
    const auto it = std::find(fDocuments.begin(), fDocuments.end(), document);
    if (it == fDocuments.end())
        return false;
    // With A, B, C listed, choosing A gives B, C, A: the others keep their order.
    fDocuments.erase(it);
    fDocuments.push_back(document);
    return true;
}

Database* DocumentManager::Find(const std::string& name) const
{
    // Searched from the back, so of several documents with one name the one nearest the front is
    // returned. A path must match the stored text exactly.
    for (auto it = fDocuments.rbegin(); it != fDocuments.rend(); ++it)
    {
        if ((*it)->GetName().GetUTF8String() == name)
            return *it;
        if ((*it)->GetSysFile() && (*it)->GetSysFile()->GetUTF8Path() == name)
            return *it;
    }
    return nullptr;
}
} // namespace Host
