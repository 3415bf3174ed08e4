/*
 * Serves whichever workspace boss it sits on, keeping no data and asking that boss each time.
 */
#pragma once
#include "CPMUnknown.h"
#include "IWorkspace.h"

namespace Host
{
class WorkspaceImpl final : public CPMUnknown<IWorkspace>
{
public:
    explicit WorkspaceImpl(IPMUnknown* boss) : CPMUnknown<IWorkspace>(boss) {}

    bool16 IsSessionWorkspace() const override;
    IDataBase* GetWorkspaceDataBase() const override;
};
} // namespace Host
