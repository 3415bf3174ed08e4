#pragma once
#include <vector>

#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "ICommandSequence.h"
#include "commands/ChangeRecord.h"
#include "objects/Boss.h"

namespace Host
{
class CommandSequence;
class Database;
class Runtime;

// The command machinery of the session: processing, sequences, roll-back, undo and redo,
// scheduled commands and interceptors. Each command and sequence in progress is a frame that
// collects the changes made inside it (PreDirty, made and deleted objects); a frame that ends
// well passes them to the enclosing frame or, at the top, to an undo step of its target
// database; a failed command and an aborted sequence take them back.
class CommandEngine
{
public:
    explicit CommandEngine(Runtime& runtime) : fRuntime(runtime) {}
    CommandEngine(const CommandEngine&) = delete;
    CommandEngine& operator=(const CommandEngine&) = delete;

    ErrorCode ProcessCommand(ICommand* command);
    ErrorCode ScheduleCommand(ICommand* command, int32 priority);
    void ProcessScheduledCmds(int32 lowestPriority);
    int32 CountScheduled() const { return static_cast<int32>(fScheduled.size()); }
    // Drops every queued command without running it.
    void DropScheduled();

    ICommandSequence* BeginSequence(bool abortable);
    ErrorCode EndSequence(ICommandSequence* sequence);
    void AbortSequence(ICommandSequence* sequence);

    bool CanUndo(IDataBase* database) const;
    ErrorCode Undo(IDataBase* database);
    bool CanRedo(IDataBase* database) const;
    ErrorCode Redo(IDataBase* database);

    int32 Nesting() const { return static_cast<int32>(fFrames.size()); }
    void AddInterceptor(ICommandInterceptor* interceptor);
    void RemoveInterceptor(ICommandInterceptor* interceptor);
    int32 CountInterceptors() const { return static_cast<int32>(fInterceptors.size()); }

    // What the databases report.
    void NoteDataChange(Database* database, Boss* boss, const Boss::Instance& instance);
    void NoteCreated(Database* database, UID uid);
    void NoteDeleted(Database* database, const ObjectImage& image);
    void ForgetDataBase(Database* database);
    // A lazy broadcast on a subject of a database object, inside a command: kept with the step.
    void NoteLazyBroadcast(const IPMUnknown* subject, const PMIID& protocol,
                           const LazyNotificationData* data);

private:
    struct Frame
    {
        bool isSequence = false;
        bool abortable = false;
        bool undoable = false; // a command: its undoability; a sequence: holds undoable work
        Database* stepDataBase = nullptr;
        PMString name;
        CommandSequence* sequence = nullptr;
        std::vector<ChangeRecord> records;
        std::vector<KeptLazyBroadcast> lazyBroadcasts;
    };
    struct Scheduled
    {
        ICommand* command;
        int32 priority;
        uint64 order;
    };

    bool Recording() const { return fSuppressed == 0 && !fFrames.empty(); }
    void PushFrame(Frame frame);
    // Ends the top frame: kept (passed on) or rolled back.
    void EndTopFrame(bool rollBack);
    void RollBack(std::vector<ChangeRecord>& records);
    void SendCommandMessage(Database* target, ClassID change, void* changedBy);
    void SetProcessingFlag(bool on);
    void OutermostEnded();
    // What interceptors and the copies of lazy broadcasts are told: 1 undo, 2 redo.
    static constexpr int16 kUndo = 1;
    static constexpr int16 kRedo = 2;
    // Takes the database's last done (undo) or undone (redo) step back or forward.
    ErrorCode ReplayStep(IDataBase* database, int16 undoRedo);
    // Undo and redo deliver the step's lazy broadcasts again.
    void Redeliver(const std::vector<KeptLazyBroadcast>& broadcasts, int16 undoRedo);
    int32 FindSequenceFrame(const ICommandSequence* sequence) const;

    Runtime& fRuntime;
    std::vector<Frame> fFrames;
    std::vector<Scheduled> fScheduled;
    uint64 fScheduleOrder = 0;
    std::vector<ICommandInterceptor*> fInterceptors;
    int32 fSuppressed = 0;
};
} // namespace Host
