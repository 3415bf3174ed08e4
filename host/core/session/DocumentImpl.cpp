/*
 * Gives a document its name and workspace. The name lives in the database; only the workspace UID
 * is the object's own persistent data.
 */
#include "session/DocumentImpl.h"

#include "IDataBase.h"
#include "IPMStream.h"
#include "database/Database.h"

namespace Host
{
UIDRef DocumentImpl::GetDocumentRef() const
{
    return GetUIDRef(this);
}

PMString DocumentImpl::GetName() const
{
    IDataBase* database = GetDataBase(this);
    return database ? database->GetName() : PMString();
}

void DocumentImpl::SetName(const PMString& name)
{
    IDataBase* database = GetDataBase(this);
    // Guards the cast; for a database that is not open the new name is dropped silently.
    if (Database::IsOpen(database))
        static_cast<Database*>(database)->SetName(name);
}

UIDRef DocumentImpl::GetDocWorkSpace() const
{
    IDataBase* database = GetDataBase(this);
    return database && fWorkspace.IsValid() ? UIDRef(database, fWorkspace) : UIDRef();
}

void DocumentImpl::SetWorkspaceUID(UID workspace)
{
    // Must come before the change, so the old state can still be recorded.
    PreDirty();
    fWorkspace = workspace;
}

void DocumentImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // One call serves both directions: the stream's mode decides whether the UID is read or
    // written.
    stream->XferReference(fWorkspace);
}
} // namespace Host
