#pragma once
#include "ICommand.h"
#include "ICommandSequence.h"

// The command machinery of the current session.
namespace CmdUtils
{
// A new command of that boss class (with one reference for the caller), or nil.
HOST_API ICommand* CreateCommand(ClassID commandClass);
HOST_API ErrorCode ProcessCommand(ICommand* command);
// Queues the command (a reference is kept) for the idle loop or ProcessScheduledCmds.
HOST_API ErrorCode ScheduleCommand(ICommand* command, int32 priority = ICommand::kLowestPriority);
HOST_API void ProcessScheduledCmds(int32 lowestPriority = ICommand::kLowestPriority);
HOST_API ICommandSequence* BeginCommandSequence();
HOST_API ErrorCode EndCommandSequence(ICommandSequence* sequence);
HOST_API IAbortableCmdSeq* BeginAbortableCmdSeq();
HOST_API void AbortCommandSequence(IAbortableCmdSeq* sequence);

// A command sequence for the life of the object.
class HOST_API SequenceContext
{
public:
    explicit SequenceContext(const PMString* name = nil);
    ~SequenceContext();
    SequenceContext(const SequenceContext&) = delete;
    SequenceContext& operator=(const SequenceContext&) = delete;

    ICommandSequence* GetSequence() const { return fSequence; }

private:
    ICommandSequence* fSequence;
};
} // namespace CmdUtils
