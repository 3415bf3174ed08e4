/*
 * Accepts tracked insertions by emptying the change user and colour of the runs in a story's
 * paragraphs and in its table cells, at any depth. The command works on a copy of the paragraphs
 * and stores it only when something was accepted.
 */
#include "icml/AcceptTrackedChangesCmd.h"

#include "IStoryContent.h"
#include "ITrackChangesData.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
// True when anything was accepted.
bool AcceptIn(std::vector<StoryParagraph>& paragraphs)
{
    bool changed = false;
    for (StoryParagraph& paragraph : paragraphs)
    {
        for (StoryRun& run : paragraph.runs)
            if (!run.changeUser.IsEmpty() || !run.changeColor.IsEmpty())
            {
                run.changeUser = WideString();
                run.changeColor = WideString();
                changed = true;
            }
        if (paragraph.table)
        {
            // Changed on a copy that replaces the paragraph's table only if a cell had changes;
            // otherwise the shared table stays as it is.
            auto table = std::make_shared<StoryTable>(*paragraph.table);
            bool inTable = false;
            for (std::vector<StoryParagraph>& cell : table->cells)
                inTable = AcceptIn(cell) || inTable;
            if (inTable)
            {
                paragraph.table = std::move(table);
                changed = true;
            }
        }
    }
    return changed;
}
} // namespace

void AcceptTrackedChangesCmd::Do()
{
    InterfacePtr<ITrackChangesData> data(this, UseDefaultIID());
    if (!data || !data->GetAccept())
        return;
    const UIDList& items = *GetItemList();
    for (int32 i = 0; i < items.Length(); ++i)
    {
        InterfacePtr<IStoryContent> content(items.GetRef(i), UseDefaultIID());
        if (!content)
            continue;
        std::vector<StoryParagraph> paragraphs = content->GetParagraphs();
        // A story without changes is not set again, and so gets no text edit.
        if (AcceptIn(paragraphs))
            content->SetParagraphs(std::move(paragraphs));
    }
}
} // namespace Host
