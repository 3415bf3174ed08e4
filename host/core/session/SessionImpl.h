/*
 * Implements ISession on the boss passed to its constructor; it has no fields, so documents opened
 * or closed later show up in the next call without any update here.
 */
#pragma once
#include "CPMUnknown.h"
#include "ISession.h"

namespace Host
{
class SessionImpl final : public CPMUnknown<ISession>
{
public:
    explicit SessionImpl(IPMUnknown* boss) : CPMUnknown<ISession>(boss) {}

    IActiveContext* GetActiveContext() const override;
    IDataBase* GetWorkspaceDataBase() const override;
    bool16 IsShuttingDown() const override;
    IApplication* QueryApplication() const override;
    int32 CountDocuments() const override;
    UIDRef GetWorkspaceRef() const override;
    ICommandProcessor* QueryCommandProcessor() const override;
};
} // namespace Host
