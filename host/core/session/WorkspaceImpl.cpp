/*
 * Tells the session's workspace from other workspaces by the class of the owning boss.
 */
#include "session/WorkspaceImpl.h"

#include "IDataBase.h"

namespace Host
{
bool16 WorkspaceImpl::IsSessionWorkspace() const
{
    return GetClass(this) == kWorkspaceBoss ? kTrue : kFalse;
}

IDataBase* WorkspaceImpl::GetWorkspaceDataBase() const
{
    return GetDataBase(this);
}
} // namespace Host
