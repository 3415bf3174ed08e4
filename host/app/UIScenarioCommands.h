#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The scenario commands of what a user sees and answers: menus and actions, alerts, progress
// bars, the preferences, and the back end's collaborator tool.
namespace UIScenarioCommands
{
enum class Outcome
{
    kNotMine,
    kDone,
    kFailed,
};

// Runs "menu", "invoke", "answer", "cancel-bar", "drive" and "print alerts|bars|prefs"; on
// kFailed the reason is in problem.
Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem);

// Replaces "$NAME" in the words by what "drive ... => NAME" kept.
void SubstituteKeptValues(std::vector<std::string>& words);

// The text with every kept value written as "$NAME" again, so that transcripts do not depend
// on the identifiers the tool made up.
std::string MaskKeptValues(std::string text);

// Prints the global error the last command left (code and its text) and clears it; nothing
// when none is pending.
void PrintGlobalError(std::ostream& out);

extern const char* const kHelp;
} // namespace UIScenarioCommands
