/*
 * Both lookups come down to a database and a UID, from which the host instantiates the object's
 * ISubject; the caller releases the result.
 */
#include "model/CommandSubjects.h"

#include "IDataBase.h"
#include "ISession.h"
#include "InterfacePtr.h"

ISubject* QueryTargetSubject(const ICommand* command)
{
    IDataBase* target = command ? command->GetTarget() : nil;
    // The target is nil here when there is no command, and must not reach GetRootUID.
    if (!DBUtils::IsValidDataBase(target))
        return nil;
    return static_cast<ISubject*>(
        HostObjects::InstantiateInterface(target, target->GetRootUID(), IID_ISUBJECT));
}

ISubject* QuerySessionWorkspaceSubject()
{
    ISession* session = GetExecutionContextSession();
    if (!session)
        return nil;
    const UIDRef workspace = session->GetWorkspaceRef();
    return static_cast<ISubject*>(
        HostObjects::InstantiateInterface(workspace.GetDataBase(), workspace.GetUID(), IID_ISUBJECT));
}
