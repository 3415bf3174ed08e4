#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class ICommand;
class ICommandInterceptor;
class ICommandSequence;
class IAbortableCmdSeq;
class IDataBase;

// The session's command processor (session slot 9). CmdUtils is the usual way to it.
//
// Processing a command: a pending global error refuses every command (the error is returned
// and nothing runs; the error belongs to whoever set it, who clears it). Then the interceptors
// (in registration order), SetUpTarget, the before message 4101 on the target's root subject
// (protocol 4114, changed-by the command), Do, DoNotify when Do left no error, the after message
// 4102, and the global error code is returned. A command whose Do leaves an error is rolled
// back (its own changes, not those of earlier commands). Lazy notifications are delivered when
// the outermost command or sequence ends.
class ICommandProcessor : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICOMMANDPROCESSOR;

    virtual ErrorCode ProcessCommand(ICommand* command) = 0;                  // 3
    virtual ErrorCode ScheduleCommand(ICommand* command, int32 priority) = 0; // 4
    virtual void ProcessScheduledCmds(int32 lowestPriority) = 0;              // 5
    // With a reference added; the caller ends it with EndCommandSequence (which releases it).
    virtual ICommandSequence* BeginCommandSequence() = 0;                 // 6
    virtual ErrorCode EndCommandSequence(ICommandSequence* sequence) = 0; // 7
    virtual IAbortableCmdSeq* BeginAbortableCmdSeq() = 0;                 // 8
    // Takes back everything done since the sequence began, ends it (releasing it) and leaves
    // no undo step.
    virtual void AbortCommandSequence(IAbortableCmdSeq* sequence) = 0; // 9
    virtual int32 CountScheduledCommands() const = 0;                  // 10
    virtual bool16 CanUndo(IDataBase* database) const = 0;             // 11
    virtual ErrorCode Undo(IDataBase* database) = 0;                   // 12
    virtual bool16 CanRedo(IDataBase* database) const = 0;             // 13
    virtual ErrorCode Redo(IDataBase* database) = 0;                   // 14
    // 0 outside commands; 1 inside the Do of a top-level command ...
    virtual int32 GetCommandNesting() const = 0;                                  // 15
    virtual void AddInterceptor(ICommandInterceptor* interceptor) = 0;            // 16
    virtual void RemoveInterceptor(ICommandInterceptor* interceptor) = 0;         // 17
    virtual int32 CountUndoSteps(IDataBase* database) const = 0;                  // 18
    virtual PMString GetUndoStepName(IDataBase* database, int32 index) const = 0; // 19 (0 = oldest)
    virtual int32 CountRedoSteps(IDataBase* database) const = 0;                  // 20
};
