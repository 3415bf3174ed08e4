/*
 * Turns the command line into a HostOptions and holds the usage text. ParseHostOptions first puts
 * in the default workspace path, then reads the arguments from left to right, so a later option
 * overrides an earlier one of the same kind. It stops at the first argument it cannot use,
 * returning false with the reason in the problem text. Paths are stored as given: no file is
 * opened or looked for here.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace
{
// XDG_CONFIG_HOME counts only when it is an absolute path; otherwise .config below HOME is used,
// so HOME=/home/u gives /home/u/.config/veltro-host/SessionWorkspace.vtdb. With neither variable
// the result is empty, the same value that --no-workspace leaves.
std::string DefaultWorkspaceFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"))
        base = std::string(home) + "/.config";
    return base.empty() ? std::string() : base + "/veltro-host/SessionWorkspace.vtdb";
}

// Leaves value untouched when it returns false, so the option keeps what it had before.
bool ParseNumber(const char* text, int& value)
{
    char* end = nullptr;
    // Base 0 lets the prefix choose the notation: "0x409" is 1033, "1033" is the same number, and
    // a leading zero means octal, so "010" is 8.
    const long parsed = std::strtol(text, &end, 0);
    // Characters left over, as in "12x", refuse the text. A number too big for long comes back as
    // LONG_MAX or LONG_MIN, and both fall outside the range.
    if (!end || *end || parsed < 0 || parsed > 0xFFFF)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
} // namespace

const char* HostUsage()
{
    // One string literal, so the caller has nothing to free. The option list repeats by hand what
    // ParseHostOptions accepts, and the two must be changed together.
    return "Usage: veltro-host [options] [SCENARIO]\n"
           "\n"
           "The headless host: loads every plug-in library of the plug-ins folder, runs their start-up\n"
           "services, then runs the scenario file (or, without one, reads the same commands from an\n"
           "interactive prompt), and unloads the plug-ins at the end.\n"
           "\n"
           "Options:\n"
           "  --plugins DIR        the plug-ins folder (default: the one the build laid out)\n"
           "  --workspace FILE     restore the session workspace from FILE and save it there at quit\n"
           "                       (default: $XDG_CONFIG_HOME/veltro-host/SessionWorkspace.vtdb)\n"
           "  --no-workspace       a fresh session workspace, not saved\n"
           "  --driven-clock       host time moves only with \"idle\" and by the waits of a call\n"
           "                       that blocks (at once, without waiting)\n"
           "  --feature-set N      the feature-set field of the host locale (for example 0x400)\n"
           "  --ui-language N      the UI language of the host locale (for example 0x0409)\n"
           "  --help               this text\n"
           "\n"
           "Scenario commands, one per line (# starts a comment; \"...\" quotes an argument):\n"
           "  new [NAME]           a new document, which becomes the front document\n"
           "  open PATH            opens a saved document\n"
           "  save [PATH]          saves the front document (PATH is needed the first time)\n"
           "  close [NAME]         closes the front or the named document without saving\n"
           "  front NAME           makes the named document the front one\n"
           "  suspend | resume     sends the application's suspend (257) or resume (258) message\n"
           "  idle MS              runs the idle loop for MS milliseconds of host time\n"
           "  undo | redo          the front document's (or the session workspace's) last step\n"
           "  print WHAT           plugins, registrations, classes, services, documents,\n"
           "                       workspace, idle or all\n"
           "  menu                 the menus with their actions' states and titles\n"
           "  invoke ACTION [shift] [alt]  runs an enabled action (ID or name) with those keys held\n"
           "  answer N[!]...       queues alert answers (button 1-3; \"!\" ticks don't show again)\n"
           "  cancel-bar after MS  the user cancels the progress bar once it is open MS ms\n"
           "  drive ARGS...        runs the back end's collaborator tool (ostrel-drive ARGS)\n"
           "  print alerts | bars | prefs  the alerts shown, the open bars, the preferences\n"
           "  echo TEXT            prints the text\n"
           "  quit                 ends the session (also the end of the file)\n"
           "\n"
           "A scenario whose commands all succeed exits with 0, else with 1. Options that are not\n"
           "understood, a scenario that is no readable file, or a workspace path that names anything\n"
           "but a session workspace (which is then left as it is) exit with 2; a damaged workspace is\n"
           "kept as FILE.damaged (or .damaged.1, ...) and a fresh one used.\n";
}

// On false, options may already hold the values read before the faulty argument. The problem text
// should be empty on entry, because the number options below keep any text they find there.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, std::string& problem)
{
    // Set before the loop so that --workspace can replace it and --no-workspace can clear it. With
    // both given, the last one decides.
    options.workspaceFile = DefaultWorkspaceFile();
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        // Captures i by reference and moves it on to the value, so the loop does not read that
        // word again as an option. The next word is taken whatever it looks like: "--plugins
        // --help" sets the folder to "--help".
        auto value = [&](const char* name) -> const char*
        {
            if (i + 1 >= argc)
            {
                problem = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Only sets a flag and reads on, so a bad argument after --help still makes the parse
        // fail.
        if (!std::strcmp(argument, "--help") || !std::strcmp(argument, "-h"))
            options.showHelp = true;
        else if (!std::strcmp(argument, "--plugins"))
        {
            const char* folder = value(argument);
            if (!folder)
                return false;
            options.pluginsFolder = folder;
        }
        else if (!std::strcmp(argument, "--workspace"))
        {
            const char* file = value(argument);
            if (!file)
                return false;
            options.workspaceFile = file;
        }
        else if (!std::strcmp(argument, "--no-workspace"))
            options.workspaceFile.clear();
        else if (!std::strcmp(argument, "--driven-clock"))
            options.drivenClock = true;
        else if (!std::strcmp(argument, "--feature-set") || !std::strcmp(argument, "--ui-language"))
        {
            const char* text = value(argument);
            // The character after the two dashes tells the options apart: 'f' for --feature-set,
            // 'u' for --ui-language. This works only as long as the condition above admits just
            // these two.
            int& target = argument[2] == 'f' ? options.featureSet : options.uiLanguage;
            if (!text || !ParseNumber(text, target))
            {
                // A missing value has already been explained by the lambda, and that text is kept;
                // only a value that is no number in range gets this one.
                if (problem.empty())
                    problem = std::string(argument) + " needs a number from 0 to 0xFFFF";
                return false;
            }
        }
        else if (argument[0] == '-' && argument[1])
        {
            // Needs a character after the dash, so a lone "-" does not end up here but is taken as
            // the scenario file's name.
            problem = std::string("unknown option ") + argument;
            return false;
        }
        else if (options.scenarioFile.empty())
            options.scenarioFile = argument;
        else
        {
            // Options may stand before or after the scenario, but a second word that is no option
            // is refused rather than replacing the first.
            problem = "only one scenario file may be given";
            return false;
        }
    }
    return true;
}
