#include "SelectionScenarioCommands.h"

#include <ostream>

#include "HostRuntime.h"
#include "dataexchange/HeadlessDataExchange.h"
#include "selection/SelectionManagerImpl.h"
#include "ui/FolderChooser.h"
#include "ui/HostUI.h"

namespace SelectionScenarioCommands
{
const char* const kHelp = " select hold choose-folder drop";

using UIScenarioCommands::Outcome;

Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    if (words.empty())
        return Outcome::kNotMine;
    const std::string& command = words[0];
    Host::Runtime* runtime = Host::Runtime::Current();
    if (!runtime)
        return Outcome::kNotMine;
    if (command == "select")
    {
        // Frames, text and tables are selected once the host has stories in frames.
        if (words.size() != 2 || words[1] != "none")
            return (problem = "select none", Outcome::kFailed);
        if (Host::SelectionManagerImpl* selection = Host::CurrentSelection())
            selection->DeselectAll();
        return Outcome::kDone;
    }
    if (command == "hold")
    {
        if (words.size() != 2 || (words[1] != "shift" && words[1] != "alt" && words[1] != "none"))
            return (problem = "hold shift|alt|none", Outcome::kFailed);
        runtime->UI().SetModifierKeys(words[1] == "shift", words[1] == "alt");
        return Outcome::kDone;
    }
    if (command == "choose-folder")
    {
        if (words.size() != 2)
            return (problem = "choose-folder PATH|cancel", Outcome::kFailed);
        Host::QueueFolderChoice(words[1] == "cancel" ? std::string() : words[1]);
        return Outcome::kDone;
    }
    if (command == "drop")
    {
        const bool alt = words.size() == 4 && words[3] == "alt";
        if ((words.size() != 3 && !alt) || (words[1] != "file" && words[1] != "url" && words[1] != "text"))
            return (problem = "drop file PATH|url TEXT|text TEXT [alt]", Outcome::kFailed);
        Host::DragPayload payload;
        if (words[1] == "file")
            payload.files.push_back(words[2]);
        else if (words[1] == "url")
            payload.url = words[2];
        else
            payload.text = words[2];
        const ErrorCode result = Host::DropOnLayout(payload, alt);
        out << "drop " << (result == kSuccess ? "done" : "failed") << "\n";
        return Outcome::kDone;
    }
    return Outcome::kNotMine;
}
} // namespace SelectionScenarioCommands
