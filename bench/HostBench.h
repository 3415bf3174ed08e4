#pragma once
// What the end-to-end benchmarks of the headless host share: the host program driven through
// its standard input, a run's folder with a 100-page document on the drive, the back end's
// requests and script agents of one workflow recorded in a host whose back end writes them
// down, and their replay in a python3 of its own (backend_replay.py), which is the back end's
// own time for the same work. The system's share is what the host adds above the back end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunBenchmarks.h"

extern char** environ;

namespace HostBench
{
namespace fs = std::filesystem;

constexpr int kPages = 100;
inline const fs::path kBuiltPlugIns = VELTRO_BINARY_DIR "/plugins";
inline const fs::path kBackEndLib = kBuiltPlugIns / "Veltro Resources" / "ostrel" / "lib";
inline const fs::path kBackEndScripts = kBuiltPlugIns / "Veltro Resources" / "ostrel" / "scripts";
inline const fs::path kHostProgram = VELTRO_BINARY_DIR "/host/app/veltro-host";
inline const fs::path kBenchSources = VELTRO_BENCH_SOURCE_DIR;
inline const fs::path kReplayScript = kBenchSources / "backend_replay.py";

// A program run with its standard input and output as pipes to us and its errors in a file.
class Child
{
public:
    Child(const std::vector<std::string>& arguments, const fs::path& folder, const fs::path& errors)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(out, O_CLOEXEC) != 0)
        {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&fPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            fPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        fIn = in[1];
        fOut = ::fdopen(out[0], "r");
    }
    ~Child()
    {
        if (fIn >= 0)
            ::close(fIn);
        if (fOut)
            std::fclose(fOut);
        if (fPid > 0)
        {
            int status = 0;
            if (::waitpid(fPid, &status, WNOHANG) == 0)
            {
                ::kill(fPid, SIGTERM);
                ::waitpid(fPid, &status, 0);
            }
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return fPid > 0 && fOut; }
    pid_t Pid() const { return fPid; }

    bool Send(const std::string& line)
    {
        const std::string text = line + "\n";
        return fIn >= 0 && ::write(fIn, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line without its end; false at the end of the output.
    bool ReadLine(std::string& line)
    {
        line.clear();
        if (!fOut)
            return false;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, fOut))
        {
            line += buffer;
            if (!line.empty() && line.back() == '\n')
            {
                line.pop_back();
                return true;
            }
        }
        return !line.empty();
    }
    // Closes the input and waits for the program to end.
    void Finish()
    {
        if (fIn >= 0)
            ::close(fIn);
        fIn = -1;
        for (std::string line; ReadLine(line);)
        {
        }
        int status = 0;
        if (fPid > 0)
            ::waitpid(fPid, &status, 0);
        fPid = -1;
    }

private:
    pid_t fPid = -1;
    int fIn = -1;
    FILE* fOut = nullptr;
};

// The host program driven through its standard input: each command's output up to a marker
// echoed after it.
class HostSession
{
public:
    HostSession(const fs::path& plugIns, const fs::path& folder)
        : fChild({kHostProgram.string(), "--plugins", plugIns.string()}, folder, folder / "host.stderr")
    {
    }
    bool Running() const { return fChild.Running(); }
    pid_t Pid() const { return fChild.Pid(); }

    // The command's output lines; false when the host ended before answering.
    bool Run(const std::string& command, std::vector<std::string>& output)
    {
        output.clear();
        const std::string marker = "--- done " + std::to_string(++fCommands);
        if (!fChild.Send(command) || !fChild.Send("echo " + marker))
            return false;
        for (std::string line; fChild.ReadLine(line);)
        {
            if (line == marker)
                return true;
            output.push_back(line);
        }
        return false;
    }
    // True when the command's output holds the text; otherwise the error quotes the output.
    bool RunExpecting(const std::string& command, const std::string& text, std::string& error)
    {
        std::vector<std::string> output;
        const bool answered = Run(command, output);
        for (const std::string& line : output)
            if (line.find(text) != std::string::npos)
                return true;
        error = "\"" + command + "\" " + (answered ? "did not say \"" + text + "\":" : "ended the host:");
        for (const std::string& line : output)
            error += "\n  " + line;
        return false;
    }
    void Quit() { fChild.Finish(); }

private:
    Child fChild;
    int fCommands = 0;
};

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A field of /proc/PID/status in bytes; 0 when not there.
inline uint64_t StatusBytes(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    return 0;
}

// Makes the process's peak resident size its current one (Linux: "5" to clear_refs).
inline bool ResetPeak(pid_t pid)
{
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// A plug-ins folder like the built one whose back end writes each request it answers to the
// folder $VELTRO_BENCH_RECORD (recording_embed.py laid out as its embed.py), and each script
// agent's input (recording_script.py under the name of every agent). Everything else is a link
// to the built files.
inline bool MakeRecordingPlugIns(const fs::path& folder, std::string& error)
{
    std::error_code failed;
    const fs::path resources = folder / "Veltro Resources";
    const fs::path lib = resources / "ostrel" / "lib";
    fs::create_directories(lib, failed);
    for (const fs::directory_entry& entry : fs::directory_iterator(kBuiltPlugIns, failed))
        if (entry.path().filename() != "Veltro Resources")
            fs::create_symlink(entry.path(), folder / entry.path().filename(), failed);
    for (const fs::directory_entry& entry : fs::directory_iterator(kBuiltPlugIns / "Veltro Resources", failed))
        if (entry.path().filename() != "ostrel")
            fs::create_symlink(entry.path(), resources / entry.path().filename(), failed);
    const fs::path scripts = resources / "ostrel" / "scripts";
    fs::create_directories(scripts, failed);
    for (const fs::directory_entry& entry : fs::directory_iterator(kBackEndLib.parent_path(), failed))
        if (entry.path().filename() != "lib" && entry.path().filename() != "scripts")
            fs::create_symlink(entry.path(), resources / "ostrel" / entry.path().filename(), failed);
    for (const fs::directory_entry& entry : fs::directory_iterator(kBackEndScripts, failed))
        fs::copy_file(kBenchSources / "recording_script.py", scripts / entry.path().filename(), failed);
    for (const fs::directory_entry& entry : fs::directory_iterator(kBackEndLib, failed))
        fs::create_symlink(entry.path(),
                           lib / (entry.path().filename() == "embed.py" ? fs::path("ostrel_embed.py")
                                                                         : entry.path().filename()),
                           failed);
    fs::copy_file(kBenchSources / "recording_embed.py", lib / "embed.py", failed);
    if (failed)
        error = "the recording plug-ins folder: " + failed.message();
    return !failed;
}

// The log-in action logs out when a session kept from an earlier host is still on: then once more.
inline bool LogIn(HostSession& host, std::string& error)
{
    for (int attempt = 0; host.Running() && attempt < 2; ++attempt)
        if (host.RunExpecting("invoke kVTUILogInOutActionID", "\"Logging in", error))
            return true;
    return false;
}

// A run's folder (under the temporary folder, named after the benchmark and our process),
// which holds the host's, the back end's and the tool's data, the recorded requests in
// "record" and the document made on the drive.
struct Run
{
    fs::path folder;
    std::string documentID;
    uint64_t rawBytes = 0; // the document's raw JSON
    std::string error;

    fs::path Records() const { return folder / "record"; }
    fs::path Store() const { return folder / "store"; }
};

// The folders of the runs started, removed when the benchmarks end.
inline std::vector<fs::path>& RunFolders()
{
    static std::vector<fs::path> folders;
    return folders;
}

// Makes the run's folder and a document of kPages pages on its drive; the error says why not.
inline Run StartRun(const std::string& name)
{
    Run run;
    run.folder = fs::temp_directory_path() / ("veltro-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(run.folder);
    fs::create_directories(run.Records());
    RunFolders().push_back(run.folder);
    setenv("XDG_CONFIG_HOME", (run.folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (run.folder / "data").c_str(), 1);
    setenv("OSTREL_STORE", run.Store().c_str(), 1);
    setenv("VELTRO_BENCH_RECORD", run.Records().c_str(), 1);
    setenv("VELTRO_BENCH_SCRIPTS", kBackEndScripts.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);

    Child maker({"/usr/bin/python3", kReplayScript.string(), kBackEndLib.string(), "make", std::to_string(kPages),
                 (run.folder / "raw.json").string()},
                run.folder, run.folder / "python.stderr");
    std::string line;
    maker.ReadLine(line);
    maker.Finish();
    std::istringstream words(line);
    if (!(words >> run.documentID >> run.rawBytes))
        run.error = "the document was not made: " + ReadFile(run.folder / "python.stderr");
    return run;
}

// A host on the run's folder whose back end records its requests and agents, logged in; nil
// with the error (the run's own first) when there is none.
inline std::unique_ptr<HostSession> RecordingHost(const Run& run, std::string& error)
{
    if (!(error = run.error).empty() || !MakeRecordingPlugIns(run.folder / "recording-plugins", error))
        return nullptr;
    auto host = std::make_unique<HostSession>(run.folder / "recording-plugins", run.folder);
    return LogIn(*host, error) ? std::move(host) : nullptr;
}

inline std::string PlaceCommand(const Run& run)
{
    return "place \"VTGDocs://user@example.test@/document:" + run.documentID + "?name=Bench%20Report\" link";
}

// The files recorded so far, named.
inline std::vector<fs::path> Recorded(const Run& run)
{
    std::error_code failed;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(run.Records(), failed))
        files.push_back(entry.path());
    return files;
}

// Drops the given recorded files: what is left is what came after them. The number of files
// left (requests and script agents); 0 sets the error.
inline size_t KeepRecordedSince(const Run& run, const std::vector<fs::path>& before, std::string& error)
{
    std::error_code failed;
    for (const fs::path& path : before)
        fs::remove(path, failed);
    const size_t left = Recorded(run).size();
    if (left == 0)
        error = "the workflow made no call";
    return left;
}

// The back end's time for one round of the recorded requests and agents.
struct ReplayRound
{
    double callSeconds = 0;
    double agentSeconds = 0;
    uint64_t peakGrowth = 0; // of the calls, in bytes
};

// The recorded requests replayed in a python3 of their own, once a round. With a store
// snapshot, each round works on a fresh copy of it instead of the run's store, so that a
// workflow that writes replays on the drive it was recorded on.
class BackEndReplay
{
public:
    BackEndReplay(const Run& run, const fs::path& storeSnapshot = {})
        : fRun(run), fChild(Arguments(run, storeSnapshot), run.folder, run.folder / "python.stderr")
    {
    }
    // False with the error when the replay failed or did not answer.
    bool Round(ReplayRound& round, std::string& error)
    {
        std::string answer;
        if (!fChild.Send("replay") || !fChild.ReadLine(answer))
        {
            error = "the back end's replay: " + ReadFile(fRun.folder / "python.stderr");
            return false;
        }
        std::istringstream words(answer);
        if (!(words >> round.callSeconds >> round.agentSeconds >> round.peakGrowth))
        {
            error = "the back end's replay: " + answer;
            return false;
        }
        return true;
    }

private:
    static std::vector<std::string> Arguments(const Run& run, const fs::path& storeSnapshot)
    {
        std::vector<std::string> arguments{"/usr/bin/python3", kReplayScript.string(), kBackEndLib.string(),
                                           "replay", run.Records().string()};
        if (!storeSnapshot.empty())
            arguments.push_back(storeSnapshot.string());
        return arguments;
    }

    const Run& fRun;
    Child fChild;
};

// The seconds of both sides summed over the rounds, and the counters of the system's share.
struct Share
{
    double hostSeconds = 0;
    double backEndCallSeconds = 0;
    double backEndAgentSeconds = 0;

    void Add(double host, const ReplayRound& round)
    {
        hostSeconds += host;
        backEndCallSeconds += round.callSeconds;
        backEndAgentSeconds += round.agentSeconds;
    }
    // host_s, backend_s and its parts per round, system_share_pct, calls_and_agents and raw_MB.
    void Report(benchmark::State& state, size_t recordedCalls, uint64_t rawBytes) const
    {
        const double rounds = static_cast<double>(state.iterations());
        const double backEndSeconds = backEndCallSeconds + backEndAgentSeconds;
        state.counters["host_s"] = hostSeconds / rounds;
        state.counters["backend_s"] = backEndSeconds / rounds;
        state.counters["backend_calls_s"] = backEndCallSeconds / rounds;
        state.counters["backend_agents_s"] = backEndAgentSeconds / rounds;
        state.counters["system_share_pct"] = 100.0 * (hostSeconds - backEndSeconds) / hostSeconds;
        state.counters["calls_and_agents"] = static_cast<double>(recordedCalls);
        state.counters["raw_MB"] = static_cast<double>(rawBytes) / 1e6;
    }
};

// Runs the benchmark (ten rounds, each timed by the benchmark itself, in ms) as the command line
// selects, then removes the runs' folders; VELTRO_BENCH_KEEP keeps them (the recorded requests,
// the host's standard error). The program's exit status.
inline int Main(int argc, char** argv, const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    if (const int failed = RunRegisteredBenchmarks(argc, argv); failed != 0)
        return failed;
    std::error_code ignored;
    if (!std::getenv("VELTRO_BENCH_KEEP"))
        for (const fs::path& folder : RunFolders())
            fs::remove_all(folder, ignored);
    return 0;
}
} // namespace HostBench
