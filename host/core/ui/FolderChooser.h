#pragma once
#include <string>

namespace Host
{
// The answer the headless folder chooser gives next: a path, or cancel for an empty text.
// Answers are taken in turn; with none queued the chooser is cancelled.
void QueueFolderChoice(const std::string& path);
void ClearFolderChoices();
} // namespace Host
