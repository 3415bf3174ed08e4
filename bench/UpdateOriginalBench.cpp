// Update Original of a linked 100-page story end to end (the story exported as ICML, the options
// agent, the merge with the remote document and its upload, the rebase on the version that came
// back) in the headless host with both plug-ins and the embedded back end, side by side with the
// back end's own time for the same work, recorded and replayed as PlaceBench does
// (HostBench.h). Before each Update Original, untimed, the document is placed linked into a new
// document, its story edited at the start and the remote document edited in the middle, as a
// user and a collaborator would; the back end replays its recorded requests on a copy of the
// drive as it stood before the recorded Update Original, since the upload writes.
#include "HostBench.h"

#include <chrono>

namespace
{
using namespace HostBench;
using Clock = std::chrono::steady_clock;

constexpr char kUpdateOriginal[] = "invoke kVTUIUpdateOriginalActionID";
// The bar of the rebase opens only once the upload came back.
constexpr char kUploaded[] = "\"Taking the uploaded version\"";

struct Setup
{
    Run run;
    fs::path storeBeforeUpdate; // the drive just before the recorded Update Original
    size_t recordedCalls = 0;   // requests and script agents
    std::string error;
};

// A new document with the remote document placed linked, a local edit of its story, a remote
// edit of the document (its text new to the drive in each round) and the story's frame
// selected: what Update Original then sends back.
bool PrepareEdits(HostSession& host, const Run& run, const std::string& document, int round, std::string& error)
{
    return host.RunExpecting("new " + document, "made", error) &&
           host.RunExpecting(PlaceCommand(run), "place link: done, 1 new story", error) &&
           host.RunExpecting("type 1 7 \"Interim \"", "typed", error) &&
           host.RunExpecting("drive edit " + run.documentID + " 50 \"Remote edit " + std::to_string(round) + ".\"",
                             "drive done", error) &&
           host.RunExpecting("select frame 1", "selected", error);
}

// Runs Update Original, timed; false with the error when its upload did not come back or it
// left an alert.
bool TimedUpdate(HostSession& host, double& seconds, std::string& error)
{
    const Clock::time_point start = Clock::now();
    const bool uploaded = host.RunExpecting(kUpdateOriginal, kUploaded, error);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return uploaded && host.RunExpecting("print alerts", "alerts: 0,", error);
}

// Stores the document and records the requests and agents of one Update Original in a host
// whose back end writes them down, keeping a copy of the drive as it was just before.
Setup MakeSetup()
{
    Setup setup;
    setup.run = StartRun("update-original-bench");
    const Run& run = setup.run;
    const std::unique_ptr<HostSession> host = RecordingHost(run, setup.error);
    if (!host || !PrepareEdits(*host, run, "Recorded", 0, setup.error))
        return setup;
    setup.storeBeforeUpdate = run.folder / "store-before-update";
    std::error_code failed;
    fs::copy(run.Store(), setup.storeBeforeUpdate, fs::copy_options::recursive, failed);
    if (failed)
        return (setup.error = "the drive's copy: " + failed.message(), setup);
    const std::vector<fs::path> before = Recorded(run);
    double seconds = 0;
    if (!TimedUpdate(*host, seconds, setup.error))
        return setup;
    host->Quit();
    setup.recordedCalls = KeepRecordedSince(run, before, setup.error);
    return setup;
}

void UpdateOriginal(benchmark::State& state)
{
    static const Setup setup = MakeSetup();
    if (!setup.error.empty())
        return state.SkipWithError(setup.error.c_str());
    const Run& run = setup.run;

    HostSession host(kBuiltPlugIns, run.folder);
    BackEndReplay backEnd(run, setup.storeBeforeUpdate);
    std::string error;
    if (!LogIn(host, error))
        return state.SkipWithError(error.c_str());

    Share share;
    int round = 0;
    for (auto _ : state)
    {
        const std::string document = "Updated" + std::to_string(++round);
        if (!PrepareEdits(host, run, document, round, error))
            return state.SkipWithError(error.c_str());
        double seconds = 0;
        if (!TimedUpdate(host, seconds, error))
            return state.SkipWithError(error.c_str());
        state.SetIterationTime(seconds);

        ReplayRound replayed;
        if (!backEnd.Round(replayed, error))
            return state.SkipWithError(error.c_str());
        share.Add(seconds, replayed);

        if (!host.RunExpecting("close " + document, "closed", error))
            return state.SkipWithError(error.c_str());
    }
    host.Quit();
    share.Report(state, setup.recordedCalls, run.rawBytes);
}
} // namespace

int main(int argc, char** argv)
{
    return Main(argc, argv, "Update_original_100_pages", UpdateOriginal);
}
