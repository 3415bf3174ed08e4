/*
 * Answers folder prompts from a queue of prepared paths instead of a window, and notes each prompt
 * in the transcript when a runtime exists.
 */
#include "FolderChooser.h"

#include <deque>

#include "HostRuntime.h"
#include "ui/FolderChooser.h"
#include "ui/HostUI.h"

namespace Host
{
namespace
{
std::deque<std::string>& Choices()
{
    static std::deque<std::string> choices;
    return choices;
}
} // namespace

void QueueFolderChoice(const std::string& path)
{
    Choices().push_back(path);
}

void ClearFolderChoices()
{
    Choices().clear();
}
} // namespace Host

bool16 ChooseFolder(const PMString& title, IDFile& folder)
{
    std::string answer;
    if (!Host::Choices().empty())
    {
        // An empty text in the queue is used up like a path, so it cancels this one prompt.
        answer = Host::Choices().front();
        Host::Choices().pop_front();
    }
    if (Host::Runtime* runtime = Host::Runtime::Current())
        runtime->UI().Print("folder chooser \"" + Host::HostUI::Shown(title) + "\": " +
                            (answer.empty() ? std::string("cancelled") : "\"" + answer + "\""));
    // On cancel the caller's folder keeps its value.
    if (answer.empty())
        return kFalse;
    folder = IDFile(answer);
    return kTrue;
}
