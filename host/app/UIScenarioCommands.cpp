/*
 * Turns the words of one scenario line into calls on the running host and writes the results as
 * text. Run picks a command by its first word and its word count, and the helpers above it act
 * through the current runtime, so a runtime must be started before any of them is called. Output
 * that a "drive" command keeps goes into one process-wide map. SubstituteKeptValues reads that map
 * to fill in later commands, and MaskKeptValues reads it to hide the same values again in printed
 * text. PrintGlobalError is separate from this path and is meant to be called after a command has
 * run.
 */
#include "UIScenarioCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "objects/IDText.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInManager.h"
#include "ui/ActionManager.h"
#include "ui/HostUI.h"

extern char** environ;

namespace UIScenarioCommands
{
const char* const kHelp =
    "menu invoke answer cancel-bar drive (print alerts | bars | prefs)";

namespace
{
constexpr const char* kPython = "/usr/bin/python3";
// Relative to a plug-in's folder; FindDriveTool joins it to each one in turn.
constexpr const char* kDriveTool = "Veltro Resources/ostrel/tools/ostrel-drive";

Host::Runtime& Runtime()
{
    return *Host::Runtime::Current();
}

// Accepts a whole decimal number up to and including limit, and leaves value untouched on failure.
// Signs are refused first because strtoull would accept "-1" and wrap it to a huge number. Text
// such as "12x" fails because parsing stops at the "x" and not at the terminator.
bool ParseCount(const std::string& text, uint64& value, uint64 limit)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    // strtoull sets errno on overflow but never clears it, so a stale error would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    if (errno || !end || *end || parsed > limit)
        return false;
    value = parsed;
    return true;
}

std::string FindDriveTool()
{
    std::error_code error;
    for (const Host::PlugInRecord& record : Runtime().PlugIns().PlugIns())
    {
        // The first plug-in in record order that has the tool wins. A record with an empty folder
        // is passed over, since its path would be looked up relative to the working directory. The
        // error_code overload makes an unreadable path count as no match instead of throwing.
        const std::filesystem::path tool = std::filesystem::path(record.folder) / kDriveTool;
        if (!record.folder.empty() && std::filesystem::is_regular_file(tool, error))
            return tool.string();
    }
    return std::string();
}

// The tool runs as the back end's own interpreter would, with this process's environment (so
// it finds the same store), as an argument vector: no shell sees the arguments.
// Values kept from the tool's output by "drive ... => NAME", for "$NAME" in later commands.
std::map<std::string, std::string>& KeptValues()
{
    static std::map<std::string, std::string> values;
    return values;
}

// With a name to keep, the tool's last line is kept under it instead of being shown.
bool RunDriveTool(const std::vector<std::string>& arguments, std::ostream& out, std::string& problem,
                  const std::string& keepAs)
{
    const std::string tool = FindDriveTool();
    if (tool.empty())
        return (problem = "the back end's tool is not in any plug-ins folder", false);
    // The first element is the program's own name by convention, and -B keeps Python from writing
    // bytecode files beside the tool.
    std::vector<std::string> argv = {kPython, "-B", tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv, so argv must not grow or change between here
    // and the spawn. The array ends with a null pointer, as posix_spawn requires.
    std::vector<char*> pointers;
    for (std::string& text : argv)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both original pipe ends out of the tool; the copies that dup2 makes for
    // its output and error streams stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return (problem = "no pipe for the tool", false);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty input the tool cannot swallow commands waiting on the host's own standard
    // input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, kPython, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The host has to give up its write end before reading, otherwise read would never report the
    // end of the output.
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0)
    {
        char buffer[4096];
        for (;;)
        {
            // The pipe is drained before waitpid. In the reverse order, a tool that fills the pipe
            // would block on its write while the host waits for it to exit.
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0)
                output.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
    }
    close(pipeEnds[0]);
    // posix_spawn returns its error number directly, so the message comes from that result and not
    // from errno.
    if (spawned != 0)
        return (problem = std::string("the tool cannot be started: ") + std::strerror(spawned), false);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size())
    {
        // A final newline adds no empty line: "a\nb\n" gives "a" and "b". A last line without a
        // newline is still taken.
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    if (!keepAs.empty() && !lines.empty())
    {
        KeptValues()[keepAs] = lines.back();
        lines.back() = "(kept as $" + keepAs + ")";
    }
    // Printed before the exit status is checked, so that a failing tool's own messages are seen.
    // Its error stream shares the pipe and appears here too.
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return (problem = "the back end's tool failed", false);
    out << "drive done\n";
    return true;
}

bool ParseAnswers(const std::vector<std::string>& words, std::string& problem)
{
    if (words.size() < 2)
        return (problem = "answer needs at least one button number", false);
    // Answers are collected first and queued only when every word is good, so one bad word queues
    // nothing. For example, "answer 2! 1" queues button 2 with don't show again, then button 1,
    // while "answer 2 7" queues neither.
    std::vector<Host::HostUI::AlertAnswer> answers;
    for (size_t i = 1; i < words.size(); ++i)
    {
        std::string word = words[i];
        Host::HostUI::AlertAnswer answer;
        if (!word.empty() && word.back() == '!')
        {
            answer.dontShowAgain = true;
            word.pop_back();
        }
        uint64 button = 0;
        // A lone "!" is empty by now and is refused here as well.
        if (!ParseCount(word, button, 3) || button == 0)
            return (problem = "an answer is a button number from 1 to 3, with \"!\" for don't show again", false);
        answer.button = static_cast<int16>(button);
        answers.push_back(answer);
    }
    for (const auto& answer : answers)
        Runtime().UI().QueueAlertAnswer(answer);
    return true;
}

void PrintAlerts(std::ostream& out)
{
    const auto& alerts = Runtime().UI().Alerts();
    out << "alerts: " << alerts.size() << ", " << Runtime().UI().CountQueuedAnswers() << " answers queued\n";
    for (const auto& alert : alerts)
        out << "  " << alert.kind << (alert.dontShowAgainID ? " " + Host::IDText(alert.dontShowAgainID) : "")
            << " \"" << alert.message << "\" -> " << alert.answer << " (" << alert.how << ")\n";
}

void PrintBars(std::ostream& out)
{
    const auto& bars = Runtime().UI().Bars();
    out << "progress bars: " << bars.size() << ", " << Runtime().UI().CountCancelRequests()
        << " cancels requested\n";
    // The task part appears only for a bar with a nonzero task count.
    for (const auto& bar : bars)
        out << "  bar " << bar.id << " \"" << bar.title << "\" at " << bar.position << " of " << bar.minimum << "-"
            << bar.maximum << (bar.tasks ? ", task " + std::to_string(bar.tasksDone) + " of " + std::to_string(bar.tasks) : "")
            << ", status \"" << bar.status << "\", text \"" << bar.text << "\"" << (bar.cancelled ? ", cancelled" : "")
            << "\n";
}

// The data of the preference implementations the plug-ins name, as the host stores them.
void PrintPrefs(std::ostream& out)
{
    // Without a workspace or its root object there is nothing to list; that is reported as a line
    // of output, and the command still counts as done.
    Host::Database* workspace = Runtime().Workspace();
    Host::Boss* root = workspace ? workspace->FindBoss(workspace->GetRootUID()) : nullptr;
    if (!root)
    {
        out << "preferences: no session workspace\n";
        return;
    }
    root->MaterializePersistent();
    for (const Host::PlugInRecord& record : Runtime().PlugIns().PlugIns())
    {
        if (!record.IsInUse())
            continue;
        for (const ImplementationID implementation : record.resources.preferences)
        {
            out << "preferences " << Host::IDText(implementation.Get()) << " of \"" << record.name.GetUTF8String()
                << "\":";
            const Host::Boss::Instance* instance = nullptr;
            for (const Host::Boss::Instance& candidate : root->Instances())
                if (candidate.implementation == implementation)
                    instance = &candidate;
            std::vector<uint8> bytes;
            // An implementation with no instance on the root and one whose data cannot be written
            // both show as "none".
            if (!instance || !root->WriteInstance(*instance, bytes))
            {
                out << " none\n";
                continue;
            }
            for (const uint8 byte : bytes)
            {
                // Exactly a space, two hex digits and the terminator.
                char hex[4];
                std::snprintf(hex, sizeof hex, " %02X", byte);
                out << hex;
            }
            out << "\n";
        }
    }
}
} // namespace

// kNotMine leaves problem unset and lets the caller offer the words elsewhere, as with "print
// stories". Extra words after "menu" also give kNotMine, whereas "answer", "cancel-bar" and
// "drive" claim their first word and fail on bad arguments.
Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    if (words.empty())
        return Outcome::kNotMine;
    const std::string& command = words[0];
    Host::HostUI& ui = Runtime().UI();
    if (command == "menu" && words.size() == 1)
    {
        ui.Actions().PrintMenus();
        return Outcome::kDone;
    }
    if (command == "invoke" && words.size() >= 2 && words.size() <= 4)
    {
        bool shift = false, alt = false;
        for (size_t i = 2; i < words.size(); ++i)
        {
            if (words[i] == "shift")
                shift = true;
            else if (words[i] == "alt")
                alt = true;
            else
                return (problem = "invoke ACTION [shift] [alt]", Outcome::kFailed);
        }
        // Keys held by "hold" stay held through the action and after it.
        const bool heldShift = ui.IsShiftHeld(), heldAlt = ui.IsAltHeld();
        ui.SetModifierKeys(shift || heldShift, alt || heldAlt);
        const bool done = ui.Actions().Invoke(words[1], problem);
        // Restored even when the action failed. With alt held, "invoke X shift" runs with both
        // keys down and leaves only alt held.
        ui.SetModifierKeys(heldShift, heldAlt);
        return done ? Outcome::kDone : Outcome::kFailed;
    }
    if (command == "answer")
        return ParseAnswers(words, problem) ? Outcome::kDone : Outcome::kFailed;
    if (command == "cancel-bar")
    {
        uint64 after = 0;
        // The limit is 24 * 60 * 60 * 1000 milliseconds.
        if (words.size() != 3 || words[1] != "after" || !ParseCount(words[2], after, 86400000ull))
            return (problem = "cancel-bar after MS (up to a day)", Outcome::kFailed);
        ui.CancelBarAfter(after);
        return Outcome::kDone;
    }
    if (command == "drive")
    {
        if (words.size() < 2)
            return (problem = "drive needs the tool's arguments", Outcome::kFailed);
        std::vector<std::string> arguments(words.begin() + 1, words.end());
        std::string keepAs;
        // At least one argument must remain for the tool: "drive list => ID" runs the tool with
        // "list" and keeps its last line as ID, but "drive => ID" passes both words on.
        if (arguments.size() >= 3 && arguments[arguments.size() - 2] == "=>")
        {
            keepAs = arguments.back();
            arguments.resize(arguments.size() - 2);
        }
        return RunDriveTool(arguments, out, problem, keepAs)
                   ? Outcome::kDone
                   : Outcome::kFailed;
    }
    if (command == "print" && words.size() == 2)
    {
        if (words[1] == "alerts")
            PrintAlerts(out);
        else if (words[1] == "bars")
            PrintBars(out);
        else if (words[1] == "prefs")
            PrintPrefs(out);
        else
            return Outcome::kNotMine;
        return Outcome::kDone;
    }
    return Outcome::kNotMine;
}

void SubstituteKeptValues(std::vector<std::string>& words)
{
    for (std::string& word : words)
        for (const auto& [name, value] : KeptValues())
        {
            const std::string mark = "$" + name;
            // The search resumes after the inserted value, so a value that contains its own
            // "$NAME" is not expanded again without end.
            for (size_t at = word.find(mark); at != std::string::npos; at = word.find(mark, at + value.size()))
                word.replace(at, mark.size(), value);
        }
}

std::string MaskKeptValues(std::string text)
{
    for (const auto& [name, value] : KeptValues())
    {
        // An empty value would match at every position, and each insertion would lengthen the
        // text, so the loop below would never finish.
        if (value.empty())
            continue;
        // The step is the length of "$" plus the name, which skips the mark just written. If two
        // names hold the same value, the first in map order is shown.
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + name.size() + 1))
            text.replace(at, value.size(), "$" + name);
    }
    return text;
}

void PrintGlobalError(std::ostream& out)
{
    const ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    if (code == kSuccess)
        return;
    PMString text = ErrorUtils::PMGetGlobalErrorString();
    // Codes from 0 to 255 print as decimal numbers and all others, negative ones included, as IDs.
    out << "global error " << (code >= 0 && code < 256 ? std::to_string(code) : Host::IDText(static_cast<uint32>(code)))
        << ": \"" << Host::HostUI::Shown(text) << "\"\n";
    // Cleared only after the text has been fetched, so that the next command does not report this
    // error again.
    ErrorUtils::PMClearGlobalError();
}
} // namespace UIScenarioCommands
