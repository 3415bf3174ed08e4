// A linked place of a 100-page document end to end (download, conversion to ICML, import into a
// new story, rebase) in the headless host with both plug-ins and the embedded back end, side by
// side with the back end's own time for the same work: the request texts of a place and the
// inputs of the script agents it runs, recorded once, then the requests sent straight to the
// back end's entry function in a python3 of their own and each agent run in its own python3,
// as the host runs it (place_backend.py). The system's share is what the host adds above the
// back end, against the whole place. Memory: the growth of the host's peak resident size during
// the place (including its embedded back end) against the back end's own growth for the same
// requests; the goal allows the host the back end's growth plus four times the raw document's
// size. The agents' processes are outside both.
//
// Each iteration places into a new document in one host process that stays logged in, and
// replays once in the one python3; both peaks are reset before each round, and the largest
// growth of each is reported.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "RunBenchmarks.h"

extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 100;
const fs::path kBuiltPlugIns = VELTRO_BINARY_DIR "/plugins";
const fs::path kBackEndLib = kBuiltPlugIns / "Veltro Resources" / "ostrel" / "lib";
const fs::path kBackEndScripts = kBuiltPlugIns / "Veltro Resources" / "ostrel" / "scripts";
const fs::path kHostProgram = VELTRO_BINARY_DIR "/host/app/veltro-host";
const fs::path kBenchSources = VELTRO_BENCH_SOURCE_DIR;

// A program run with its standard input and output as pipes to us and its errors in a file.
class Child
{
public:
    Child(const std::vector<std::string>& arguments, const fs::path& folder, const fs::path& errors)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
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
        return ::write(fIn, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line without its end; false at the end of the output.
    bool ReadLine(std::string& line)
    {
        line.clear();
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
        ::close(fIn);
        fIn = -1;
        for (std::string line; ReadLine(line);)
        {
        }
        int status = 0;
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
    // True when the command's output holds the text.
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

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A field of /proc/PID/status in bytes; 0 when not there.
uint64_t StatusBytes(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    return 0;
}

// Makes the process's peak resident size its current one (Linux: "5" to clear_refs).
bool ResetPeak(pid_t pid)
{
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// A plug-ins folder like the built one whose back end writes each request it answers to the
// folder "record" (recording_embed.py laid out as its embed.py), and each script agent's input
// (recording_script.py under the name of every agent). Everything else is a link to the built
// files.
bool MakeRecordingPlugIns(const fs::path& folder, std::string& error)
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

// The run's folders, the document on the drive and the recorded requests of its place.
struct Setup
{
    fs::path folder;
    std::string documentID;
    uint64_t rawBytes = 0;
    size_t recordedCalls = 0; // requests and script agents
    std::string error;
};

std::string PlaceCommand(const std::string& documentID)
{
    return "place \"VTGDocs://user@example.test@/document:" + documentID + "?name=Bench%20Report\" link";
}

// The log-in action logs out when a session kept from an earlier host is still on: then once more.
bool LogIn(HostSession& host, std::string& error)
{
    for (int attempt = 0; host.Running() && attempt < 2; ++attempt)
        if (host.RunExpecting("invoke kVTUILogInOutActionID", "\"Logging in", error))
            return true;
    return false;
}

// Stores the document and records the requests of one place in a host whose back end writes
// them down; only the files written during the place are kept.
Setup gSetup;
bool gSetupMade = false;

const Setup& TheSetup()
{
    Setup& setup = gSetup;
    if (gSetupMade)
        return setup;
    gSetupMade = true;
    setup.folder = fs::temp_directory_path() / ("veltro-place-bench-" + std::to_string(::getpid()));
    fs::remove_all(setup.folder);
    fs::create_directories(setup.folder / "record");
    // The host, the back end and the tool all keep their data under the run's folder.
    setenv("XDG_CONFIG_HOME", (setup.folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (setup.folder / "data").c_str(), 1);
    setenv("OSTREL_STORE", (setup.folder / "store").c_str(), 1);
    setenv("VELTRO_BENCH_RECORD", (setup.folder / "record").c_str(), 1);
    setenv("VELTRO_BENCH_SCRIPTS", kBackEndScripts.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);

    Child maker({"/usr/bin/python3", (kBenchSources / "place_backend.py").string(), kBackEndLib.string(), "make",
                 std::to_string(kPages), (setup.folder / "raw.json").string()},
                setup.folder, setup.folder / "python.stderr");
    std::string line;
    maker.ReadLine(line);
    maker.Finish();
    std::istringstream words(line);
    if (!(words >> setup.documentID >> setup.rawBytes))
    {
        setup.error = "the document was not made: " + ReadFile(setup.folder / "python.stderr");
        return setup;
    }

    if (!MakeRecordingPlugIns(setup.folder / "recording-plugins", setup.error))
        return setup;
    HostSession host(setup.folder / "recording-plugins", setup.folder);
    if (!LogIn(host, setup.error) || !host.RunExpecting("new Recorded", "made", setup.error))
        return setup;
    std::error_code failed;
    std::vector<fs::path> before;
    for (const fs::directory_entry& entry : fs::directory_iterator(setup.folder / "record", failed))
        before.push_back(entry.path());
    if (!host.RunExpecting(PlaceCommand(setup.documentID), "place link: done, 1 new story", setup.error))
        return setup;
    host.Quit();
    for (const fs::path& path : before)
        fs::remove(path, failed);
    setup.recordedCalls = static_cast<size_t>(
        std::distance(fs::directory_iterator(setup.folder / "record", failed), fs::directory_iterator()));
    if (setup.recordedCalls == 0)
        setup.error = "the place made no call";
    return setup;
}

void PlaceLinked(benchmark::State& state)
{
    const Setup& setup = TheSetup();
    if (!setup.error.empty())
        return state.SkipWithError(setup.error.c_str());

    HostSession host(kBuiltPlugIns, setup.folder);
    Child backEnd({"/usr/bin/python3", (kBenchSources / "place_backend.py").string(), kBackEndLib.string(),
                   "replay", (setup.folder / "record").string()},
                  setup.folder, setup.folder / "python.stderr");
    std::string error;
    if (!LogIn(host, error))
        return state.SkipWithError(error.c_str());

    double hostSeconds = 0, backEndCallSeconds = 0, backEndAgentSeconds = 0;
    uint64_t hostGrowth = 0, backEndGrowth = 0;
    int round = 0;
    for (auto _ : state)
    {
        const std::string document = "Placed" + std::to_string(++round);
        if (!host.RunExpecting("new " + document, "made", error))
            return state.SkipWithError(error.c_str());

        if (!ResetPeak(host.Pid()))
            return state.SkipWithError("the peak resident size cannot be reset (/proc/PID/clear_refs)");
        const uint64_t resident = StatusBytes(host.Pid(), "VmRSS");
        const Clock::time_point start = Clock::now();
        const bool placed = host.RunExpecting(PlaceCommand(setup.documentID), "place link: done, 1 new story", error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!placed)
            return state.SkipWithError(error.c_str());
        // The kernel brings the peak up to date lazily: a peak a little below the size read
        // before counts as no growth.
        const uint64_t peak = StatusBytes(host.Pid(), "VmHWM");
        hostGrowth = std::max(hostGrowth, peak > resident ? peak - resident : 0);
        hostSeconds += seconds;
        state.SetIterationTime(seconds);

        std::string answer;
        if (!backEnd.Send("replay") || !backEnd.ReadLine(answer))
            return state.SkipWithError(("the back end's replay: " + ReadFile(setup.folder / "python.stderr")).c_str());
        std::istringstream words(answer);
        double callSeconds = 0, agentSeconds = 0;
        uint64_t replayGrowth = 0;
        if (!(words >> callSeconds >> agentSeconds >> replayGrowth))
            return state.SkipWithError(("the back end's replay: " + answer).c_str());
        backEndCallSeconds += callSeconds;
        backEndAgentSeconds += agentSeconds;
        backEndGrowth = std::max(backEndGrowth, replayGrowth);

        if (!host.RunExpecting("close " + document, "closed", error))
            return state.SkipWithError(error.c_str());
    }
    host.Quit();

    const double rounds = static_cast<double>(state.iterations());
    const double backEndSeconds = backEndCallSeconds + backEndAgentSeconds;
    state.counters["host_s"] = hostSeconds / rounds;
    state.counters["backend_s"] = backEndSeconds / rounds;
    state.counters["backend_calls_s"] = backEndCallSeconds / rounds;
    state.counters["backend_agents_s"] = backEndAgentSeconds / rounds;
    state.counters["system_share_pct"] = 100.0 * (hostSeconds - backEndSeconds) / hostSeconds;
    state.counters["calls_and_agents"] = static_cast<double>(setup.recordedCalls);
    state.counters["raw_MB"] = setup.rawBytes / 1e6;
    state.counters["host_peak_growth_MB"] = hostGrowth / 1e6;
    state.counters["backend_peak_growth_MB"] = backEndGrowth / 1e6;
    state.counters["growth_allowed_MB"] = (backEndGrowth + 4 * setup.rawBytes) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Place_linked_100_pages", PlaceLinked)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    if (const int failed = RunRegisteredBenchmarks(argc, argv); failed != 0)
        return failed;
    std::error_code ignored;
    // VELTRO_BENCH_KEEP keeps the run's folder: the recorded requests, the host's standard error.
    if (gSetupMade && !std::getenv("VELTRO_BENCH_KEEP"))
        fs::remove_all(gSetup.folder, ignored);
    return 0;
}
