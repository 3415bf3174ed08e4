#pragma once
// The embedded interpreter: loaded from the back end's folder by the first request, and
// finalised once a requested shutdown finds no request active. Knows nothing of the
// dispatcher; BackEndBridge sequences the two.
#include <atomic>
#include <string>
#include <thread>

#include "HostTypes.h"
#include "foundation/ThreadAnnotations.h"

struct _object;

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

// The process-wide embedded interpreter (owned by BackEndBridge): loaded lazily by the first
// request, on the thread that makes it, and finalised on that same thread.
class InterpreterHost
{
public:
    InterpreterHost();
    // Finishes a requested shutdown when nothing is active and this is the thread that
    // started the interpreter; a back end never asked to stop is left to the process's exit.
    ~InterpreterHost();
    InterpreterHost(const InterpreterHost&) = delete;
    InterpreterHost& operator=(const InterpreterHost&) = delete;

    void SetHome(const std::u16string& home) EXCLUDES(fMutex);

    // A request begins: counted as active; starts the interpreter when idle (on this thread)
    // and cancels a pending shutdown.
    void BeginRequest() EXCLUDES(fMutex);
    // A request stops counting as active; the last one completes a pending shutdown.
    void EndRequest() EXCLUDES(fMutex);

    // The shutdown is due once no request is active; at once when none is. Idle: nothing.
    void ScheduleShutdown() EXCLUDES(fMutex);
    // Completes a finalisation that became due on another thread, when called on the
    // thread that initialised the interpreter. Cheap otherwise.
    void CompleteDueFinalization() EXCLUDES(fMutex);

    // The back end's callable, or null when it did not start. Workers read it without the
    // mutex: it changes only while no request is active.
    _object* EntryFunction() const { return fEntryFunction.load(std::memory_order_acquire); }

    [[nodiscard]] int32 State() EXCLUDES(fMutex);
    [[nodiscard]] int32 ActiveRequests() EXCLUDES(fMutex);
    [[nodiscard]] bool IsInterpreterLoaded() EXCLUDES(fMutex);

private:
    void StartInterpreter() REQUIRES(fMutex);
    bool LoadInterpreter() REQUIRES(fMutex);
    bool InitializeIsolated() REQUIRES(fMutex);
    void ImportEntryFunction() REQUIRES(fMutex);
    void UnloadInterpreter() REQUIRES(fMutex);
    void FinalizeIfIdleLocked() REQUIRES(fMutex);

    Veltro::Mutex fMutex;
    int32 fState GUARDED_BY(fMutex) = kInterpreterIdle;
    int32 fActiveRequests GUARDED_BY(fMutex) = 0;
    std::u16string fHome GUARDED_BY(fMutex);
    std::atomic<_object*> fEntryFunction{nullptr};

    void* fLibrary GUARDED_BY(fMutex) = nullptr;
    bool fEntryPointsResolved GUARDED_BY(fMutex) = false;
    std::thread::id fInitializingThread GUARDED_BY(fMutex);
    std::atomic<bool> fFinalizationDue{false};
};
} // namespace RiloInternal
