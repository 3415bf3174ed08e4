/*
 * Gives callers plain functions that pass their work to the command engine of the current runtime.
 * The engine is looked up afresh on each call, and without a runtime the calls that return an
 * error code give kFailure, the sequence starters give nil and the others do nothing.
 * SequenceContext ties a sequence to a scope: its constructor begins one and its destructor ends
 * it.
 */
#include "CmdUtils.h"

#include "HostRuntime.h"
#include "IObjectModel.h"
#include "commands/CommandEngine.h"

namespace CmdUtils
{
namespace
{
Host::CommandEngine* Engine()
{
    Host::Runtime* runtime = Host::Runtime::Current();
    return runtime ? &runtime->Commands() : nullptr;
}
} // namespace

ICommand* CreateCommand(ClassID commandClass)
{
    return static_cast<ICommand*>(::CreateObject(commandClass, IID_ICOMMAND));
}

ErrorCode ProcessCommand(ICommand* command)
{
    Host::CommandEngine* engine = Engine();
    return engine ? engine->ProcessCommand(command) : kFailure;
}

ErrorCode ScheduleCommand(ICommand* command, int32 priority)
{
    Host::CommandEngine* engine = Engine();
    return engine ? engine->ScheduleCommand(command, priority) : kFailure;
}

void ProcessScheduledCmds(int32 lowestPriority)
{
    if (Host::CommandEngine* engine = Engine())
        engine->ProcessScheduledCmds(lowestPriority);
}

ICommandSequence* BeginCommandSequence()
{
    Host::CommandEngine* engine = Engine();
    return engine ? engine->BeginSequence(false) : nil;
}

ErrorCode EndCommandSequence(ICommandSequence* sequence)
{
    Host::CommandEngine* engine = Engine();
    return engine ? engine->EndSequence(sequence) : kFailure;
}

IAbortableCmdSeq* BeginAbortableCmdSeq()
{
    Host::CommandEngine* engine = Engine();
    // The downcast holds because the engine creates a CommandSequence, which derives from
    // IAbortableCmdSeq, for both kinds of sequence.
    return engine ? static_cast<IAbortableCmdSeq*>(engine->BeginSequence(true)) : nil;
}

void AbortCommandSequence(IAbortableCmdSeq* sequence)
{
    if (Host::CommandEngine* engine = Engine())
        engine->AbortSequence(sequence);
}

SequenceContext::SequenceContext(const PMString* name) : fSequence(BeginCommandSequence())
{
    if (fSequence && name)
        fSequence->SetName(*name);
}

SequenceContext::~SequenceContext()
{
    // Ending the sequence also releases it, so fSequence must not be used afterwards.
    if (fSequence)
        EndCommandSequence(fSequence);
}
} // namespace CmdUtils
