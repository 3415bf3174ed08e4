/*
 * Runs commands and sequences on a stack of frames and turns finished work into undo steps.
 * ProcessCommand and BeginSequence push a frame, the Note methods add changes to the top one, and
 * EndTopFrame either rolls it back, merges it into its parent or files it in a database's history.
 * ReplayStep moves a step between the done and undone lists while applying it. Recording stops
 * while fSuppressed is above zero, which keeps the engine's own state changes out of the records.
 * When the last frame is gone, OutermostEnded must run to clear the session flag and deliver lazy
 * notifications.
 */
#include "commands/CommandEngine.h"

#include <algorithm>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "ISessionFlags.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "commands/CommandSequence.h"
#include "database/Database.h"
#include "LazyNotificationData.h"
#include "notify/LazyNotifications.h"
#include "notify/Subject.h"

namespace Host
{
namespace
{
// Checks that the database is open before the cast, so callers treat a closed one like a missing
// one.
Database* AsDatabase(IDataBase* database)
{
    return Database::IsOpen(database) ? static_cast<Database*>(database) : nullptr;
}

// Keeps the older record of one implementation's data: it holds the state before the whole
// frame.
void PassRecords(std::vector<ChangeRecord>& into, std::vector<ChangeRecord>& from)
{
    for (ChangeRecord& record : from)
    {
        // If the parent recorded "a" and the nested frame "b" for the same data, "b" is dropped
        // and undo returns to "a". Records of created and deleted objects are appended without
        // this test.
        const bool known =
            record.kind == ChangeRecord::kData &&
            std::any_of(into.begin(), into.end(), [&](const ChangeRecord& r) { return r.SameData(record); });
        if (!known)
            into.push_back(std::move(record));
    }
    from.clear();
}
} // namespace

void CommandEngine::PushFrame(Frame frame)
{
    // Only the first frame raises the flag; nested ones find it already set.
    if (fFrames.empty())
        SetProcessingFlag(true);
    fFrames.push_back(std::move(frame));
}

void CommandEngine::SetProcessingFlag(bool on)
{
    uint32& flags = fRuntime.SessionFlagWord();
    flags = on ? (flags | ISessionFlags::kProcessingCommands)
               : (flags & ~uint32(ISessionFlags::kProcessingCommands));
}

// To be called once fFrames is empty. The flag is cleared before delivery, so observers run with
// command processing reported as over.
void CommandEngine::OutermostEnded()
{
    SetProcessingFlag(false);
    fRuntime.Lazy().DeliverAll();
}

void CommandEngine::RollBack(std::vector<ChangeRecord>& records)
{
    // Applying records changes the model, and without this those changes could be noted in an
    // enclosing frame. It is a counter so that suppressed stretches can nest.
    ++fSuppressed;
    ApplyChangesBackward(records);
    --fSuppressed;
    records.clear();
}

// The caller must make sure that a frame exists, and must call OutermostEnded itself if this was
// the last one.
void CommandEngine::EndTopFrame(bool rollBack)
{
    // The frame leaves the stack first, so fFrames.back() below is its parent.
    Frame frame = std::move(fFrames.back());
    fFrames.pop_back();
    if (frame.sequence)
        frame.sequence->MarkEnded();
    if (rollBack)
    {
        RollBack(frame.records);
        return;
    }
    if (!fFrames.empty())
    {
        Frame& parent = fFrames.back();
        // Records pass upwards even from a frame that is not undoable, so a failing outer command
        // or an aborted sequence can still take them back.
        PassRecords(parent.records, frame.records);
        parent.lazyBroadcasts.insert(parent.lazyBroadcasts.end(), frame.lazyBroadcasts.begin(),
                                     frame.lazyBroadcasts.end());
        // A sequence becomes undoable through its contents and takes its database and name from
        // the first nested undoable frame that offers them. A command as parent keeps what its own
        // GetUndoability decided.
        if (parent.isSequence && frame.undoable)
        {
            parent.undoable = true;
            if (!parent.stepDataBase)
                parent.stepDataBase = frame.stepDataBase;
            if (parent.name.IsEmpty())
                parent.name = frame.name;
        }
        return;
    }
    if (!frame.undoable)
        return;
    Database* database = AsDatabase(frame.stepDataBase);
    // Work without a usable step database is filed with the database of its oldest record.
    if (!database && !frame.records.empty())
        database = AsDatabase(frame.records.front().database);
    if (!database)
        return;
    UndoHistory& history = database->History();
    history.done.push_back(UndoStep{frame.name, std::move(frame.records), std::move(frame.lazyBroadcasts)});
    // The undone steps were recorded against a state that this new step has replaced, so they can
    // no longer be redone.
    history.undone.clear();
}

// The message goes out through the subject on the database's root object. The open test is
// repeated here because the command may have closed its target between the two messages.
void CommandEngine::SendCommandMessage(Database* target, ClassID change, void* changedBy)
{
    if (!target || !Database::IsOpen(target))
        return;
    InterfacePtr<ISubject> subject(target, target->GetRootUID(), IID_ISUBJECT);
    if (subject)
        subject->Change(change, IID_ICOMMANDMESSAGEPROTOCOL, changedBy);
}

// Runs a command in its own frame, in this order: interceptors, before message, Do, DoNotify,
// after message, end of frame. The outcome is read from the global error code, not from Do, and
// any error there rolls the frame back.
ErrorCode CommandEngine::ProcessCommand(ICommand* command)
{
    if (!command)
        return kFailure;
    // An error left by earlier work blocks the command before interceptors see it and before a
    // frame exists.
    const ErrorCode pending = ErrorUtils::PMGetGlobalErrorCode();
    if (pending != kSuccess)
        return pending;
    // Working on a copy lets an interceptor add or remove interceptors during the call, and both
    // rounds below ask the same list.
    const std::vector<ICommandInterceptor*> interceptors = fInterceptors;
    for (ICommandInterceptor* interceptor : interceptors)
        if (interceptor->InterceptProcessCommand(command) == ICommandInterceptor::kRefuse)
        {
            command->SetCommandState(ICommand::kRefused);
            return kCancel;
        }

    // Keeps the command alive through its messages and the final state change; Release at the end
    // is the counterpart.
    command->AddRef();
    command->SetUpTarget();
    Database* target = AsDatabase(command->GetTarget());
    Frame frame;
    frame.undoable = command->GetUndoability() != ICommand::kAutoUndo;
    frame.stepDataBase = target;
    PushFrame(std::move(frame));
    // Taken after the push, so the command's own frame is at index depth - 1 and anything above it
    // was opened during the command.
    const size_t depth = fFrames.size();

    SendCommandMessage(target, kBeforeDoMessage, command);
    bool refused = false;
    // Unlike the first round, this one asks the remaining interceptors even after a refusal.
    for (ICommandInterceptor* interceptor : interceptors)
        if (interceptor->InterceptExecuteDo(command) == ICommandInterceptor::kRefuse)
            refused = true;
    if (!refused)
    {
        command->Do();
        if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
            command->DoNotify();
    }
    // Read again after DoNotify, so an error raised while notifying also fails the command.
    ErrorCode result = refused ? kCancel : ErrorUtils::PMGetGlobalErrorCode();
    // Sent while the frame is still open, so changes that observers make in response belong to
    // this command and are rolled back with it.
    SendCommandMessage(target, kAfterDoMessage, command);

    // Sequences the command left open end with it.
    while (fFrames.size() > depth)
        EndTopFrame(false);
    // The frame can already be gone if Do ended or aborted a sequence that encloses the command.
    if (fFrames.size() == depth)
    {
        fFrames.back().name = command->GetName();
        EndTopFrame(result != kSuccess);
    }
    command->SetCommandState(result == kSuccess ? ICommand::kDone
                                                : (refused ? ICommand::kRefused : ICommand::kFailed));
    if (fFrames.empty())
        OutermostEnded();
    command->Release();
    return result;
}

ErrorCode CommandEngine::ScheduleCommand(ICommand* command, int32 priority)
{
    if (!command)
        return kFailure;
    for (ICommandInterceptor* interceptor : std::vector<ICommandInterceptor*>(fInterceptors))
        if (interceptor->InterceptScheduleCommand(command) == ICommandInterceptor::kRefuse)
            return kCancel;
    // The queue holds its own reference until ProcessScheduledCmds or DropScheduled gives it back.
    command->AddRef();
    fScheduled.push_back(Scheduled{command, priority, fScheduleOrder++});
    return kSuccess;
}

// Takes the due commands off the queue, then runs them by falling priority. With A at 1, B at 5
// and C at 7 and a lowest priority of 5, C runs, then B, and A stays queued.
void CommandEngine::ProcessScheduledCmds(int32 lowestPriority)
{
    // Commands queued while these run wait for the next call.
    std::vector<Scheduled> due;
    for (auto it = fScheduled.begin(); it != fScheduled.end();)
    {
        if (it->priority >= lowestPriority)
        {
            due.push_back(*it);
            it = fScheduled.erase(it);
        }
        else
            ++it;
    }
    // Equal priorities run in the order they were scheduled, as counted by fScheduleOrder.
    std::stable_sort(due.begin(), due.end(),
                     [](const Scheduled& a, const Scheduled& b)
                     { return a.priority != b.priority ? a.priority > b.priority : a.order < b.order; });
    for (const Scheduled& item : due)
    {
        ProcessCommand(item.command);
        // Gives back the queue's reference whatever the command returned.
        item.command->Release();
    }
}

void CommandEngine::DropScheduled()
{
    std::vector<Scheduled> dropped;
    // The queue is emptied before the releases, so code run by a destructor finds no half-released
    // entries in it.
    dropped.swap(fScheduled);
    for (const Scheduled& item : dropped)
        item.command->Release();
}

// The new object's first reference belongs to the caller and is given back by EndSequence or
// AbortSequence. The frame holds a plain pointer, and the sequence becomes undoable only once
// undoable work ends inside it.
ICommandSequence* CommandEngine::BeginSequence(bool abortable)
{
    auto* sequence = new CommandSequence(abortable);
    Frame frame;
    frame.isSequence = true;
    frame.abortable = abortable;
    frame.sequence = sequence;
    PushFrame(std::move(frame));
    return sequence;
}

// Callers must rule out null first: frames of commands have a null sequence and would match it.
int32 CommandEngine::FindSequenceFrame(const ICommandSequence* sequence) const
{
    for (size_t i = fFrames.size(); i-- > 0;)
        if (fFrames[i].sequence == sequence)
            return static_cast<int32>(i);
    return -1;
}

ErrorCode CommandEngine::EndSequence(ICommandSequence* sequence)
{
    if (!sequence)
        return kFailure;
    const int32 index = FindSequenceFrame(sequence);
    if (index < 0)
    {
        // The frame is gone, for instance ended with an enclosing sequence, but the caller's
        // reference still has to be given back.
        sequence->Release();
        return kFailure;
    }
    // Sequences begun inside it and not ended end with it.
    while (static_cast<int32>(fFrames.size()) > index + 1)
        EndTopFrame(false);
    Frame& frame = fFrames.back();
    const PMString name = sequence->GetName();
    // A name set on the sequence replaces the one taken over from a nested command.
    if (!name.IsEmpty())
        frame.name = name;
    const ErrorCode result = ErrorUtils::PMGetGlobalErrorCode();
    // Only an abortable sequence is rolled back on an error; a plain one keeps its changes and
    // still returns the error.
    EndTopFrame(frame.abortable && result != kSuccess);
    if (fFrames.empty())
        OutermostEnded();
    sequence->Release();
    return result;
}

void CommandEngine::AbortSequence(ICommandSequence* sequence)
{
    if (!sequence)
        return;
    const int32 index = FindSequenceFrame(sequence);
    if (index >= 0)
    {
        // The sequence's own frame is included, and the newest goes first. With the sequence at
        // index 1 and four frames open, frames 3, 2 and 1 are rolled back and frame 0 stays.
        while (static_cast<int32>(fFrames.size()) > index)
            EndTopFrame(true);
        if (fFrames.empty())
            OutermostEnded();
    }
    sequence->Release();
}

// True does not promise that Undo succeeds: ReplayStep also refuses while a frame is open, a
// global error is set or an interceptor objects.
bool CommandEngine::CanUndo(IDataBase* database) const
{
    Database* db = AsDatabase(database);
    return db && !db->History().done.empty();
}

bool CommandEngine::CanRedo(IDataBase* database) const
{
    Database* db = AsDatabase(database);
    return db && !db->History().undone.empty();
}

ErrorCode CommandEngine::Undo(IDataBase* database)
{
    return ReplayStep(database, kUndo);
}

ErrorCode CommandEngine::Redo(IDataBase* database)
{
    return ReplayStep(database, kRedo);
}

// Takes the newest step off one list, applies it and puts it on the other. Since applying turns
// its records round, the same step serves for the next move in the opposite direction.
ErrorCode CommandEngine::ReplayStep(IDataBase* database, int16 undoRedo)
{
    Database* db = AsDatabase(database);
    // While a frame is open its changes are not yet a step, so history must not move beneath them.
    if (!db || !fFrames.empty())
        return kFailure;
    std::vector<UndoStep>& from = undoRedo == kUndo ? db->History().done : db->History().undone;
    if (from.empty())
        return kFailure;
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess)
        return ErrorUtils::PMGetGlobalErrorCode();
    for (ICommandInterceptor* interceptor : std::vector<ICommandInterceptor*>(fInterceptors))
        if (interceptor->InterceptUndoRedo(undoRedo) == ICommandInterceptor::kRefuse)
            return kCancel;
    // Moved out before any message is sent, so the step stays intact even if an observer alters
    // the lists.
    UndoStep step = std::move(from.back());
    from.pop_back();
    SendCommandMessage(db, kBeforeUndoRedoMessage, nullptr);
    ++fSuppressed;
    if (undoRedo == kUndo)
        ApplyChangesBackward(step.records);
    else
        ApplyChangesForward(step.records);
    --fSuppressed;
    SendCommandMessage(db, kAfterUndoRedoMessage, nullptr);
    Redeliver(step.lazyBroadcasts, undoRedo);
    // Observers may have closed the database during the messages, and its history would be gone
    // with it.
    if (Database::IsOpen(db))
        (undoRedo == kUndo ? db->History().undone : db->History().done).push_back(std::move(step));
    // No frame ends here, so the notifications queued by Redeliver need an explicit delivery.
    fRuntime.Lazy().DeliverAll();
    return kSuccess;
}

// Null and repeated interceptors are ignored. The list holds plain pointers without taking a
// reference, so an interceptor must be removed before it is destroyed.
void CommandEngine::AddInterceptor(ICommandInterceptor* interceptor)
{
    if (interceptor &&
        std::find(fInterceptors.begin(), fInterceptors.end(), interceptor) == fInterceptors.end())
        fInterceptors.push_back(interceptor);
}

void CommandEngine::RemoveInterceptor(ICommandInterceptor* interceptor)
{
    fInterceptors.erase(std::remove(fInterceptors.begin(), fInterceptors.end(), interceptor),
                        fInterceptors.end());
}

// Must be called before the data changes, because it saves the present bytes. If a value goes from
// 1 to 2 to 3 within one frame, the first call stores 1 and the second finds that record and
// returns. Implementations without a readWrite function are not recorded.
void CommandEngine::NoteDataChange(Database* database, Boss* boss, const Boss::Instance& instance)
{
    if (!Recording() || !instance.node->readWrite)
        return;
    Frame& frame = fFrames.back();
    ChangeRecord record;
    record.kind = ChangeRecord::kData;
    record.database = database;
    record.uid = boss->GetUID();
    record.implementation = instance.implementation;
    for (const ChangeRecord& existing : frame.records)
        if (existing.SameData(record))
            return;
    // Keeps anything that writing the data sets off from being recorded as a change.
    ++fSuppressed;
    boss->WriteInstance(instance, record.bytes);
    --fSuppressed;
    frame.records.push_back(std::move(record));
}

// No image is needed yet; ApplyChange captures one when the creation is taken back.
void CommandEngine::NoteCreated(Database* database, UID uid)
{
    if (!Recording())
        return;
    ChangeRecord record;
    record.kind = ChangeRecord::kCreated;
    record.database = database;
    record.uid = uid;
    fFrames.back().records.push_back(std::move(record));
}

void CommandEngine::NoteDeleted(Database* database, const ObjectImage& image)
{
    if (!Recording())
        return;
    ChangeRecord record;
    record.kind = ChangeRecord::kDeleted;
    record.database = database;
    record.uid = image.uid;
    // Copied into the record, since restoring the object later depends on this image.
    record.image = image;
    fFrames.back().records.push_back(std::move(record));
}

void CommandEngine::NoteLazyBroadcast(const IPMUnknown* subject, const PMIID& protocol,
                                      const LazyNotificationData* data)
{
    if (!Recording() || !data)
        return;
    const Boss* boss = Boss::FromInterface(subject);
    if (!boss || !boss->GetDataBase())
        return;
    // Zero marks the original broadcast, where Redeliver passes kUndo or kRedo. If no copy is
    // made, nothing is kept for replay.
    LazyNotificationData* copy = data->CreateCopy(0);
    if (!copy)
        return;
    fFrames.back().lazyBroadcasts.push_back(KeptLazyBroadcast{boss->GetDataBase(), boss->GetUID(), protocol,
                                                              std::shared_ptr<LazyNotificationData>(copy)});
}

void CommandEngine::Redeliver(const std::vector<KeptLazyBroadcast>& broadcasts, int16 undoRedo)
{
    for (const KeptLazyBroadcast& kept : broadcasts)
    {
        if (!Database::IsOpen(kept.database))
            continue;
        // The subject is looked up again by UID because applying the step may have removed or
        // rebuilt the object.
        InterfacePtr<ISubject> subject(kept.database, kept.uid, IID_ISUBJECT);
        if (!subject)
            continue;
        auto* hostSubject = static_cast<Subject*>(subject.get());
        if (!hostSubject->HasLazyObservers(kept.protocol))
            continue;
        // A fresh copy is made for each replay, so the kept data stays available for later undos
        // and redos.
        if (LazyNotificationData* copy = kept.data->CreateCopy(undoRedo))
            fRuntime.Lazy().Queue(hostSubject, kept.protocol, copy);
    }
}

// Removes the database from the open frames, whose records would otherwise keep a pointer to it.
// The frames themselves stay, because ProcessCommand and the sequence methods rely on the stack
// depth.
void CommandEngine::ForgetDataBase(Database* database)
{
    for (Frame& frame : fFrames)
    {
        frame.records.erase(std::remove_if(frame.records.begin(), frame.records.end(),
                                           [database](const ChangeRecord& r)
                                           { return r.database == database; }),
                            frame.records.end());
        if (frame.stepDataBase == database)
            frame.stepDataBase = nullptr;
        frame.lazyBroadcasts.erase(std::remove_if(frame.lazyBroadcasts.begin(), frame.lazyBroadcasts.end(),
                                                  [database](const KeptLazyBroadcast& k)
                                                  { return k.database == database; }),
                                   frame.lazyBroadcasts.end());
    }
}
} // namespace Host
