#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "UIScenarioCommands.h"

// The scenario commands of what the user selects, holds and drops: "select none|frame N|text
// STORY POS LEN|table STORY" (frames counted from 1 in the order they were made, stories as
// "print stories" counts them), "hold
// shift|alt|none", "choose-folder PATH|cancel" and "drop file PATH|url TEXT|text TEXT [alt]".
namespace SelectionScenarioCommands
{
UIScenarioCommands::Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem);

extern const char* const kHelp;
} // namespace SelectionScenarioCommands
