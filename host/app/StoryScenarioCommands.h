#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "IDType.h"
#include "IStoryContent.h"
#include "UIScenarioCommands.h"

namespace Host
{
class Database;
}

// The scenario commands of placed stories: "place URI [link|nolink]" imports a remote document
// into the front document as the place action does; "print stories" lists the front
// document's stories, "print story N" prints the N-th (from 1) with its formatting; "type N POS
// TEXT" edits a story locally and "lock N" locks it (a locked story refuses typing).
namespace StoryScenarioCommands
{
UIScenarioCommands::Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem);

// The front document's N-th story (from 1, as "print stories" counts); an invalid UID, with the
// problem, when there is no document or no such story.
UID FrontStory(const std::string& word, Host::Database*& document, std::string& problem);

// One line per paragraph: the style, then each run's text quoted with its attributes; a
// table's cells indented below it.
void PrintParagraphs(const std::vector<StoryParagraph>& paragraphs, std::ostream& out, const std::string& indent);

extern const char* const kHelp;
} // namespace StoryScenarioCommands
