#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "UIScenarioCommands.h"

// The scenario commands of what the user selects, holds and drops: "select none", "hold
// shift|alt|none", "choose-folder PATH|cancel" and "drop file PATH|url TEXT|text TEXT [alt]".
namespace SelectionScenarioCommands
{
UIScenarioCommands::Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem);

extern const char* const kHelp;
} // namespace SelectionScenarioCommands
