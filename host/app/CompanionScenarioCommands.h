#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "UIScenarioCommands.h"

// The scenario commands of companion PDFs and the core's preferences: "companion export N" and
// "companion open N" run the core's companion-PDF export and open on the N-th story of the
// front document, as the menu actions will; "prefs doc|session KEY VALUE" changes one of the
// core's preferences through its set-preferences command; "print pdf" shows what the host's
// last PDF export wrote, page by page; "print labels N" the N-th story's script labels.
namespace CompanionScenarioCommands
{
UIScenarioCommands::Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem);

extern const char* const kHelp;
} // namespace CompanionScenarioCommands
