#include "bridge/PythonApi.h"

#include "bridge/InterpreterHost.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "bridge/WideText.h"
#include "foundation/DebugPrint.h"
#include "platform/LibraryLoader.h"

namespace RiloInternal
{
namespace
{
// True when the library is the interpreter whose layout this bridge was compiled against.
bool IsExpectedVersion(const char* version)
{
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d.%d", PY_MAJOR_VERSION, PY_MINOR_VERSION);
    const size_t length = std::strlen(expected);
    return version && std::strncmp(version, expected, length) == 0 &&
           (version[length] < '0' || version[length] > '9');
}

// Releases a configuration on every path, as the interpreter asks.
class ConfigGuard
{
public:
    explicit ConfigGuard(PyConfig* config) : fConfig(config) {}
    ~ConfigGuard() { gPython.PyConfig_Clear(fConfig); }
    ConfigGuard(const ConfigGuard&) = delete;
    ConfigGuard& operator=(const ConfigGuard&) = delete;

private:
    PyConfig* fConfig;
};

// The files of the back end's "lib" folder that a start needs, the interpreter library
// first. A start that finds one of them missing only half-way (inside the interpreter's own
// initialisation, whose library then stays loaded) leaves state that no later start
// recovers from; so the whole set is checked before anything is loaded.
constexpr const char* kNeededFiles[] = {kPythonLibraryFileName, "library.zip", "embed.py"};

// The first needed file that is not a regular file (links followed), as its path; empty
// when all are there.
std::string FindMissingFile(const std::string& lib)
{
    for (const char* name : kNeededFiles)
    {
        const std::string path = lib + "/" + name;
        struct stat status;
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return path;
    }
    return std::string();
}

bool ReportStatus(PyStatus status, const char* what)
{
    if (!gPython.PyStatus_Exception(status))
        return false;
    DebugPrint("%s\n", what);
    DebugPrint("%s\n", status.err_msg ? status.err_msg : "");
    return true;
}
} // namespace

InterpreterHost::InterpreterHost() = default;

InterpreterHost::~InterpreterHost()
{
    // Unload of the library: finish a shutdown that the plug-in asked for. A back end that
    // was never asked to stop is left to the process's exit.
    Veltro::MutexLock lock(fMutex);
    if (fState == kInterpreterShutdownRequested && fActiveRequests == 0 &&
        std::this_thread::get_id() == fInitializingThread)
    {
        UnloadInterpreter();
        fState = kInterpreterIdle;
    }
}

void InterpreterHost::SetHome(const std::u16string& home)
{
    Veltro::MutexLock lock(fMutex);
    fHome = home;
}

int32 InterpreterHost::State()
{
    Veltro::MutexLock lock(fMutex);
    return fState;
}

int32 InterpreterHost::ActiveRequests()
{
    Veltro::MutexLock lock(fMutex);
    return fActiveRequests;
}

bool InterpreterHost::IsInterpreterLoaded()
{
    Veltro::MutexLock lock(fMutex);
    return fLibrary != nullptr;
}

void InterpreterHost::BeginRequest()
{
    Veltro::MutexLock lock(fMutex);
    ++fActiveRequests;
    if (fState == kInterpreterIdle)
        StartInterpreter();
    else if (fState == kInterpreterShutdownRequested)
    {
        fState = kInterpreterRunning;
        fFinalizationDue.store(false, std::memory_order_release);
    }
}

void InterpreterHost::EndRequest()
{
    Veltro::MutexLock lock(fMutex);
    if (fActiveRequests > 0)
        --fActiveRequests;
    if (fActiveRequests == 0)
        FinalizeIfIdleLocked();
}

void InterpreterHost::ScheduleShutdown()
{
    Veltro::MutexLock lock(fMutex);
    if (fState != kInterpreterIdle)
    {
        fState = kInterpreterShutdownRequested;
        FinalizeIfIdleLocked();
    }
}

void InterpreterHost::CompleteDueFinalization()
{
    if (!fFinalizationDue.load(std::memory_order_acquire))
        return;
    Veltro::MutexLock lock(fMutex);
    if (std::this_thread::get_id() == fInitializingThread)
        FinalizeIfIdleLocked();
}

void InterpreterHost::FinalizeIfIdleLocked()
{
    if (fState != kInterpreterShutdownRequested || fActiveRequests != 0)
        return;
    // The interpreter's own shutdown waits for its main thread's state; on any other thread
    // it never returns once the back end has used threading. The last worker to leave
    // hands the finalisation back to the thread that started the interpreter.
    if (fLibrary && std::this_thread::get_id() != fInitializingThread)
    {
        fFinalizationDue.store(true, std::memory_order_release);
        return;
    }
    fFinalizationDue.store(false, std::memory_order_release);
    UnloadInterpreter();
    fState = kInterpreterIdle;
}

void InterpreterHost::StartInterpreter()
{
    fState = kInterpreterStarting;
    if (LoadInterpreter())
    {
        fState = kInterpreterRunning;
        return;
    }
    DebugPrint("Ostrel: can't start\n");
    UnloadInterpreter();
    fState = kInterpreterIdle;
}

bool InterpreterHost::LoadInterpreter()
{
    if (fHome.empty())
        return false;

    const std::u16string lib = fHome + u"/lib";
    const std::string libUtf8 = Utf8FromUtf16(lib);
    const std::string libraryPath = libUtf8 + "/" + kPythonLibraryFileName;

    const std::string missing = FindMissingFile(libUtf8);
    if (!missing.empty())
    {
        DebugPrint("RiLo: can't load '%s': missing or not a file [%u]\n", missing.c_str(),
                   Platform::kLibraryNotFoundError);
        return false;
    }

    fLibrary = Platform::LoadLibraryAt(libraryPath.c_str());
    if (fLibrary)
        fEntryPointsResolved = ResolvePythonEntryPoints(fLibrary);
    if (!fLibrary || !fEntryPointsResolved)
    {
        const Platform::LibraryError error = Platform::LastLibraryError();
        DebugPrint("RiLo: can't load '%s': %s [%u]\n", libraryPath.c_str(),
                   error.text.empty() ? "<unknown>" : error.text.c_str(), error.number);
        return false;
    }
    // The configuration's layout differs between versions: touch it only in the one we know.
    const char* version = gPython.Py_GetVersion();
    if (!IsExpectedVersion(version))
    {
        DebugPrint("RiLo: can't load '%s': interpreter %.16s is not %d.%d\n", libraryPath.c_str(),
                   version ? version : "<unknown>", PY_MAJOR_VERSION, PY_MINOR_VERSION);
        return false;
    }

    fInitializingThread = std::this_thread::get_id();
    const bool alreadyInitialized = gPython.Py_IsInitialized() != 0;
    PyGILState_STATE heldState = PyGILState_UNLOCKED;
    if (alreadyInitialized)
        heldState = gPython.PyGILState_Ensure();
    else if (!InitializeIsolated())
        return false;

    ImportEntryFunction();

    if (alreadyInitialized)
        gPython.PyGILState_Release(heldState);
    else
        gPython.PyEval_ReleaseThread(gPython.PyGILState_GetThisThreadState());
    return EntryFunction() != nullptr;
}

bool InterpreterHost::InitializeIsolated()
{
    // The host runs in the C locale, in which the interpreter takes file names for ASCII: a back
    // end in a folder with any other character in its name could not even import, nor open a
    // file that a request names. File names are UTF-8 here, as everywhere else in the plug-ins:
    // the isolated pre-configuration in UTF-8 mode, leaving the host's locale alone.
    PyPreConfig preconfig;
    gPython.PyPreConfig_InitPythonConfig(&preconfig);
    preconfig.parse_argv = 0;
    preconfig.isolated = 1;
    preconfig.use_environment = 0;
    preconfig.configure_locale = 0;
    preconfig.coerce_c_locale = 0;
    preconfig.coerce_c_locale_warn = 0;
    preconfig.dev_mode = 0;
    preconfig.utf8_mode = 1;
    if (ReportStatus(gPython.Py_PreInitialize(&preconfig), "Rilo: Error while preparing Ostrel"))
        return false;

    PyConfig config;
    gPython.PyConfig_InitIsolatedConfig(&config);
    ConfigGuard guard(&config);

    if (ReportStatus(gPython.PyConfig_SetString(&config, &config.program_name, kInterpreterProgramName),
                     "Rilo: Error while naming Ostrel"))
        return false;

    std::wstring lib = WideFromUtf16(fHome + u"/lib");
    std::wstring archive = lib + L"/library.zip";
    wchar_t* paths[] = {lib.data(), archive.data()};
    config.module_search_paths_set = 1;
    if (ReportStatus(gPython.PyConfig_SetWideStringList(&config, &config.module_search_paths, 2, paths),
                     "Rilo: Error while setting Ostrel code paths"))
        return false;
    // The system's site module would add the system's package folders to the path.
    config.site_import = 0;

    if (ReportStatus(gPython.Py_InitializeFromConfig(&config), "Rilo: Error while initializing Ostrel (Py)"))
        return false;
    return true;
}

void InterpreterHost::ImportEntryFunction()
{
    PyObject* module = gPython.PyImport_ImportModule("embed");
    if (!module)
    {
        char* text = FormatPythonException("can't import Ostrel");
        if (text)
            DebugPrint("%s", text);
        else
            DebugPrint("Ostrel: can't connect to server module\n");
        std::free(text);
        gPython.PyErr_Clear();
        return;
    }
    // Borrowed: the module table keeps the module, and with it the callable, alive.
    PyObject* entry = gPython.PyDict_GetItemString(gPython.PyModule_GetDict(module), "jsonrpc_request");
    if (!entry || !gPython.PyCallable_Check(entry))
        DebugPrint("Ostrel: can't find server entry point\n");
    else
        fEntryFunction.store(entry, std::memory_order_release);
    gPython.Py_DecRef(module);
}

void InterpreterHost::UnloadInterpreter()
{
    fEntryFunction.store(nullptr, std::memory_order_release);
    if (fLibrary && fEntryPointsResolved && gPython.Py_IsInitialized())
    {
        gPython.PyGILState_Ensure();
        gPython.Py_Finalize();
    }
    Platform::FreeLibrary(fLibrary);
    fLibrary = nullptr;
    fEntryPointsResolved = false;
    ForgetPythonEntryPoints();
}

} // namespace RiloInternal
