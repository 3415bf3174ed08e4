#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "HostTypes.h"

class UnicodeSavvyString;
struct _object;

// Where the back end lives: the resolved path of the folder "ostrel" in the core plug-in's
// resources folder. Starts nothing; the first request starts the interpreter.
void SetBackEndHome(const UnicodeSavvyString& path);
// At the core plug-in's unload: the interpreter is finalised once the last active request
// has been released. A request made meanwhile keeps it running.
void RequestBackEndShutdown();

namespace RiloInternal
{
enum InterpreterState : int32
{
    kInterpreterIdle = 0,
    kInterpreterRunning = 1,
    kInterpreterStarting = 2,
    kInterpreterShutdownRequested = 3,
};

// The interpreter library's file name in the back end's "lib" folder.
constexpr const char* kPythonLibraryFileName = VELTRO_PYTHON_LIBRARY_NAME;
// The program name the interpreter is given.
constexpr const wchar_t* kInterpreterProgramName = L"Ostrel";

// The process-wide embedded interpreter: loaded lazily by the first request, on the thread
// that makes it, and finalised on that same thread.
class InterpreterHost
{
public:
    static InterpreterHost& Instance();

    void SetHome(const std::u16string& home);

    // A request begins: counted as active; starts the interpreter when idle (on this thread)
    // and cancels a pending shutdown.
    void BeginRequest();
    // A request stops counting as active; the last one completes a pending shutdown.
    void EndRequest();

    void ScheduleShutdown();
    // Completes a finalisation that became due on another thread, when called on the
    // thread that initialised the interpreter. Cheap otherwise.
    void CompleteDueFinalization();

    // The back end's callable, or null when it did not start. Workers read it without the
    // mutex: it changes only while no request is active.
    _object* EntryFunction() const { return fEntryFunction.load(std::memory_order_acquire); }

    int32 State();
    int32 ActiveRequests();
    bool IsInterpreterLoaded();

    ~InterpreterHost();

private:
    InterpreterHost();
    InterpreterHost(const InterpreterHost&) = delete;
    InterpreterHost& operator=(const InterpreterHost&) = delete;

    // Under fMutex.
    void StartInterpreter();
    bool LoadInterpreter();
    bool InitializeIsolated();
    void ImportEntryFunction();
    void UnloadInterpreter();
    void FinalizeIfIdleLocked();

    std::mutex fMutex;
    int32 fState = kInterpreterIdle;
    int32 fActiveRequests = 0;
    std::u16string fHome;
    std::atomic<_object*> fEntryFunction{nullptr};

    void* fLibrary = nullptr;
    bool fEntryPointsResolved = false;
    std::thread::id fInitializingThread;
    std::atomic<bool> fFinalizationDue{false};
};
} // namespace RiloInternal
