/*
 * Pins the vtable positions of chosen interface methods, so that a changed declaration order shows
 * up as a failed test. A table pairs each method's slot, worked out from a pointer to member, with
 * a number written by hand, and one loop compares them. No object of these interfaces is created
 * here.
 */
#include <gtest/gtest.h>

#include "IDocumentUtils.h"
#include "IExportPreparation.h"
#include "IFontLookup.h"
#include "IHyperlinkListEntry.h"
#include "IICMLExportUtils.h"
#include "ILinkUtils.h"
#include "ILinksOfObject.h"
#include "INestedStory.h"
#include "IOwnedItems.h"
#include "IScriptEngine.h"
#include "IStoryChain.h"
#include "ITextModel.h"
#include "ITableModel.h"
#include "ITrackChangesData.h"
#include "support/VirtualSlot.h"

namespace
{
// The export's host interfaces, where the plug-ins call them by slot number.
TEST(ICMLExportSlots, NumberedMethodsSitAtTheirSlots)
{
    struct Case
    {
        const char* name;
        // Follows the interface as declared, while expected stays fixed: one more virtual method
        // ahead of GetFontName would make this 60 against 59, and the row fails.
        int slot;
        int expected;
    };
    // A shift is noticed just for methods listed at or behind it. A method added between
    // QueryStrand (6) and TotalLength (12) moves TotalLength alone.
    const Case cases[] = {
        {"IICMLExportUtils::ExportToStream", VirtualSlot(&IICMLExportUtils::ExportToStream), 5},
        {"ITrackChangesData::SetAccept", VirtualSlot(&ITrackChangesData::SetAccept), 6},
        {"IFontLookup::QueryFontByPostScriptName", VirtualSlot(&IFontLookup::QueryFontByPostScriptName), 12},
        {"IPMFont::GetFontName", VirtualSlot(&IPMFont::GetFontName), 59},
        {"ITableModel::GetRowHeight", VirtualSlot(&ITableModel::GetRowHeight), 3},
        {"ITableModel::GetColumnWidth", VirtualSlot(&ITableModel::GetColumnWidth), 5},
        {"IStoryChain::GetNextInChain", VirtualSlot(&IStoryChain::GetNextInChain), 5},
        {"IHyperlinkListEntry::GetDestination", VirtualSlot(&IHyperlinkListEntry::GetDestination), 17},
        {"ILinksOfObject::GetLinks", VirtualSlot(&ILinksOfObject::GetLinks), 15},
        {"ILinkUtils::GetLinkFile", VirtualSlot(&ILinkUtils::GetLinkFile), 14},
        {"ITextModel::QueryStrand", VirtualSlot(&ITextModel::QueryStrand), 6},
        {"ITextModel::TotalLength", VirtualSlot(&ITextModel::TotalLength), 12},
        {"IOwnedItems::CollectOwnedItems", VirtualSlot(&IOwnedItems::CollectOwnedItems), 10},
        {"INestedStory::GetStoryDataBase", VirtualSlot(&INestedStory::GetStoryDataBase), 4},
        {"INestedStory::GetStory", VirtualSlot(&INestedStory::GetStory), 5},
        {"IScriptEngine::GetEngineContext", VirtualSlot(&IScriptEngine::GetEngineContext), 3},
        {"IScriptEngine::GetVersion", VirtualSlot(&IScriptEngine::GetVersion), 5},
        {"IDocumentUtils::QueryExportPreparation", VirtualSlot(&IDocumentUtils::QueryExportPreparation), 16},
        {"IExportPreparationObject::Prepare", VirtualSlot(&IExportPreparationObject::Prepare), 3},
        {"IExportPreparationObject::QueryPrepared", VirtualSlot(&IExportPreparationObject::QueryPrepared), 4},
    };
    // EXPECT lets the loop go on, so one run reports all moved methods. The name is needed because
    // slots such as 3 and 5 occur in several rows.
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
} // namespace
