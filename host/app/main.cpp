/*
 * Starts the host from its command-line options, feeds it commands line by line and turns the
 * outcome into an exit status. Options and the scenario text are checked before the runtime
 * exists, so mistakes there end the program with status 2 and nothing to shut down. The clock and
 * locale are set next, then the runtime starts, loads plug-ins, restores the workspace and starts
 * its services, in that order. RunSession then works the same way on standard input or on the
 * scenario held in memory.
 */
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "HostOptions.h"
#include "HostRuntime.h"
#include "LocaleSetting.h"
#include "ScenarioRunner.h"
#include "UIScenarioCommands.h"
#include "files/RegularFile.h"
#include "ui/HostUI.h"
#include "platform/Clock.h"

#ifndef VELTRO_DEFAULT_PLUGINS_DIR
#define VELTRO_DEFAULT_PLUGINS_DIR ""
#endif

namespace
{
// 64 MiB, the size limit passed to the read of a scenario file.
constexpr size_t kLargestScenario = 64 * 1024 * 1024;

// Commands from the standard input (interactive) are answered as they come; a terminal gets
// a prompt before each.
int RunSession(std::istream& in, bool interactive, bool prompt)
{
    ScenarioRunner runner(std::cout);
    std::string line;
    if (prompt)
        std::cout << "veltro> " << std::flush;
    while (!runner.Finished() && std::getline(in, line))
    {
        // Without a terminal the input is not visible in the output, so each command is echoed to
        // make a readable transcript. Blank lines and lines that cannot be split are not echoed,
        // but they still go to the runner.
        if (!prompt)
        {
            std::vector<std::string> words;
            if (ScenarioRunner::Split(line, words) && !words.empty())
                std::cout << "> " << line << "\n";
        }
        runner.Run(line);
        UIScenarioCommands::PrintGlobalError(std::cout);
        if (prompt && !runner.Finished())
            std::cout << "veltro> ";
        // A program driving the host through a pipe sees each command's output once it is done.
        if (interactive)
            std::cout << std::flush;
    }
    return runner.Failures() == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string problem;
    if (!ParseHostOptions(argc, argv, options, problem))
    {
        std::cerr << "veltro-host: " << problem << "\n\n" << HostUsage();
        return 2;
    }
    if (options.showHelp)
    {
        std::cout << HostUsage();
        return 0;
    }
    if (options.pluginsFolder.empty())
        options.pluginsFolder = VELTRO_DEFAULT_PLUGINS_DIR;
    std::istringstream scenario;
    if (!options.scenarioFile.empty())
    {
        // Read whole at once: a folder, FIFO or device given by mistake is refused, not run
        // as an empty scenario or waited on.
        std::string text;
        if (Host::RegularFile::ReadWhole(options.scenarioFile, kLargestScenario, text, problem) !=
            Host::RegularFile::Status::kOpen)
        {
            std::cerr << "veltro-host: cannot read the scenario: " << problem << "\n";
            return 2;
        }
        scenario.str(std::move(text));
    }
    if (options.drivenClock)
    {
        Platform::UseDrivenClock(Platform::GetSystemTimeTicks());
        Platform::LetSleepsAdvanceDrivenClock(true);
    }
    // A negative number means the option was not given, and that half of the locale keeps its
    // current value.
    if (options.featureSet >= 0 || options.uiLanguage >= 0)
    {
        const PMLocaleId current = WLocaleSetting::GetLocale();
        WLocaleSetting::SetLocale(PMLocaleId(
            static_cast<int16>(options.featureSet >= 0 ? options.featureSet : current.GetFeatureSetId()),
            static_cast<int16>(options.uiLanguage >= 0 ? options.uiLanguage : current.GetUserInterfaceId())));
    }

    Host::RuntimeOptions runtimeOptions;
    if (!options.workspaceFile.empty())
        runtimeOptions.workspaceFile = IDFile(options.workspaceFile);
    Host::Runtime* runtime = Host::Runtime::Start(runtimeOptions);
    // Set before the plug-ins load, so that transcript lines produced while loading are printed
    // too.
    runtime->UI().SetTranscriptSink([](const std::string& line) { std::cout << line << "\n"; });
    runtime->UI().SetLiveBars(::isatty(1) != 0 && ::isatty(2) != 0);
    runtime->AddPlugInFolder(options.pluginsFolder);
    runtime->LoadPlugIns();
    // Services start only on a restored workspace; a failure stops the runtime and gives status 2,
    // distinct from the 1 for failed commands.
    if (!runtime->RestoreWorkspace())
    {
        Host::Runtime::Stop();
        return 2;
    }
    runtime->StartServices();

    const bool interactive = options.scenarioFile.empty();
    // Piped input counts as interactive but gets no prompt, so its commands are echoed and the
    // output is flushed after each.
    const int status = interactive ? RunSession(std::cin, true, ::isatty(0) != 0) : RunSession(scenario, false, false);
    Host::Runtime::Stop();
    return status;
}
