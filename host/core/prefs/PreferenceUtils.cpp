/*
 * Finds preference interfaces on a workspace: that of the given context if it has one, otherwise
 * the session's.
 */
#include "PreferenceUtils.h"

#include "IActiveContext.h"
#include "IDataBase.h"
#include "InterfacePtr.h"

#include "HostRuntime.h"
#include "database/Database.h"

IPMUnknown* QuerySessionPreferences(PMIID interfaceID)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    Host::Database* workspace = runtime ? runtime->Workspace() : nullptr;
    // The session's preferences sit on the root object of the workspace database. Without a
    // runtime or a workspace the answer is nil.
    return workspace ? HostObjects::InstantiateInterface(workspace, workspace->GetRootUID(), interfaceID)
                     : nil;
}

IPMUnknown* QueryPreferences(PMIID interfaceID, const IActiveContext* context)
{
    if (!context)
        return QuerySessionPreferences(interfaceID);
    const UIDRef workspace = context->GetContextWorkspace();
    return workspace.IsNull()
               ? QuerySessionPreferences(interfaceID)
               : HostObjects::InstantiateInterface(workspace.GetDataBase(), workspace.GetUID(), interfaceID);
}
