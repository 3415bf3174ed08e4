#pragma once
#include "Command.h"

namespace Host
{
// Host command 650: gives the frame-threads-shown setting of the document named by its data
// (601) the data's value. A view setting: it makes no undo step of its own (the ICML export and
// import hide threads for their length and must leave the undo history as it was). Missing
// data, or a document without the setting, fails it (1).
class SetFrameThreadsShownCmd final : public Command
{
public:
    explicit SetFrameThreadsShownCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Show Text Threads"); }
};
} // namespace Host
