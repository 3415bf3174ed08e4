#pragma once
#include "Command.h"

namespace Host
{
// Host command 42100: marks the item list's stories for an export, once per flag set in its
// data (42001, 42003). Each set flag counts one other change of the story's text model, so the
// mark is a model change that undo and an aborted sequence take back. Items without a text
// model are passed over; no flag set changes nothing.
class ApplyStoryFlagsCmd final : public Command
{
public:
    explicit ApplyStoryFlagsCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Story Flags"); }
};
} // namespace Host
