/*
 * Supplies the common part of commands: the target database and the display name. Both can be set
 * explicitly or derived on demand, the target from the item list and the name from CreateName,
 * with a flag telling a set value from an unset one.
 */
#include "Command.h"

#include <memory>

#include "HostRuntime.h"
#include "IDataBase.h"
#include "database/Database.h"

Command::Command(IPMUnknown* boss) : CPMUnknown<ICommand>(boss) {}

Command::~Command() = default;

void Command::SetTargetPredefined(int32 target)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    fTarget = target == kSessionWorkspaceTarget && runtime ? runtime->Workspace() : nil;
    // Set even when the target is nil, so GetTarget then returns nil instead of falling back to
    // the items.
    fTargetSet = true;
}

void Command::SetTargetDataBase(IDataBase* database)
{
    fTarget = database;
    fTargetSet = true;
}

IDataBase* Command::GetTarget() const
{
    return fTargetSet ? fTarget : fItems.GetDataBase();
}

void Command::SetUpTarget()
{
    if (!fTargetSet && fItems.GetDataBase())
        SetTargetDataBase(fItems.GetDataBase());
}

PMString Command::GetName()
{
    if (!fNameSet)
    {
        // CreateName hands over ownership of the string; a null result leaves fName as it is and
        // is not asked for again.
        std::unique_ptr<PMString> made(CreateName());
        if (made)
            fName = *made;
        fNameSet = true;
    }
    return fName;
}

void Command::SetName(const PMString& name)
{
    fName = name;
    fNameSet = true;
}
