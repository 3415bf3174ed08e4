// A linked place of a 100-page document end to end (download, conversion to ICML, import into a
// new story, rebase) in the headless host with both plug-ins and the embedded back end, side by
// side with the back end's own time for the same work: the request texts of a place and the
// inputs of the script agents it runs, recorded once, then the requests sent straight to the
// back end's entry function in a python3 of their own and each agent run in its own python3,
// as the host runs it (backend_replay.py). The system's share is what the host adds above the
// back end, against the whole place. Memory: the growth of the host's peak resident size during
// the place (including its embedded back end) against the back end's own growth for the same
// requests; the goal allows the host the back end's growth plus four times the raw document's
// size. The agents' processes are outside both.
//
// Each iteration places into a new document in one host process that stays logged in, and
// replays once in the one python3; both peaks are reset before each round, and the largest
// growth of each is reported.
#include "HostBench.h"

#include <algorithm>
#include <chrono>

namespace
{
using namespace HostBench;
using Clock = std::chrono::steady_clock;

// The run's folders, the document on the drive and the recorded requests of its place.
struct Setup
{
    Run run;
    size_t recordedCalls = 0; // requests and script agents
    std::string error;
};

// Stores the document and records the requests of one place in a host whose back end writes
// them down; only the files written during the place are kept.
Setup MakeSetup()
{
    Setup setup;
    setup.run = StartRun("place-bench");
    const Run& run = setup.run;
    const std::unique_ptr<HostSession> host = RecordingHost(run, setup.error);
    if (!host || !host->RunExpecting("new Recorded", "made", setup.error))
        return setup;
    const std::vector<fs::path> before = Recorded(run);
    if (!host->RunExpecting(PlaceCommand(run), "place link: done, 1 new story", setup.error))
        return setup;
    host->Quit();
    setup.recordedCalls = KeepRecordedSince(run, before, setup.error);
    return setup;
}

void PlaceLinked(benchmark::State& state)
{
    static const Setup setup = MakeSetup();
    if (!setup.error.empty())
        return state.SkipWithError(setup.error.c_str());
    const Run& run = setup.run;

    HostSession host(kBuiltPlugIns, run.folder);
    BackEndReplay backEnd(run);
    std::string error;
    if (!LogIn(host, error))
        return state.SkipWithError(error.c_str());

    Share share;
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
        const bool placed = host.RunExpecting(PlaceCommand(run), "place link: done, 1 new story", error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!placed)
            return state.SkipWithError(error.c_str());
        // The kernel brings the peak up to date lazily: a peak a little below the size read
        // before counts as no growth.
        const uint64_t peak = StatusBytes(host.Pid(), "VmHWM");
        hostGrowth = std::max(hostGrowth, peak > resident ? peak - resident : 0);
        state.SetIterationTime(seconds);

        ReplayRound replayed;
        if (!backEnd.Round(replayed, error))
            return state.SkipWithError(error.c_str());
        share.Add(seconds, replayed);
        backEndGrowth = std::max(backEndGrowth, replayed.peakGrowth);

        if (!host.RunExpecting("close " + document, "closed", error))
            return state.SkipWithError(error.c_str());
    }
    host.Quit();

    share.Report(state, setup.recordedCalls, run.rawBytes);
    state.counters["host_peak_growth_MB"] = static_cast<double>(hostGrowth) / 1e6;
    state.counters["backend_peak_growth_MB"] = static_cast<double>(backEndGrowth) / 1e6;
    state.counters["growth_allowed_MB"] = static_cast<double>(backEndGrowth + 4 * run.rawBytes) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    return Main(argc, argv, "Place_linked_100_pages", PlaceLinked);
}
