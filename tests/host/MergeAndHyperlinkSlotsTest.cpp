/*
 * Compares the virtual table position of selected interface methods with fixed numbers, so that a
 * virtual method inserted, removed or moved ahead of one of them shows up as a failed test. The
 * single test builds a table of rows, each with a label, the slot VirtualSlot reports for a member
 * pointer and the slot required, and one loop compares the two. The test itself creates no object
 * of these interfaces; it works from member pointers alone.
 */
#include <gtest/gtest.h>

#include "IDocumentUserList.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkTable.h"
#include "IHyperlinkUtils.h"
#include "IHyperlinkValidity.h"
#include "IScriptDataConverter.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "IUIColorList.h"
#include "IUserPreferences.h"
#include "support/VirtualSlot.h"

namespace
{
// Where the plug-ins call the hyperlink model, the users and colours and the value converter.
TEST(MergeAndHyperlinkSlots, NumberedMethodsSitAtTheirSlots)
{
    // The label travels with the two numbers because a failed comparison of bare integers would
    // not tell which method has moved.
    struct Case
    {
        const char* name;
        int slot;
        // Counted on the same scale as slot, since the two are compared directly.
        int expected;
    };
    // Code compiled against an interface reaches a virtual method by its position, so the numbers
    // are the fixed side and the headers have to match them. GetNthHyperlink at 26 and
    // CountHyperlinks at 28 leave one slot between them; one more virtual method declared ahead of
    // both would give 27 and 29 and fail both rows. Only listed methods are compared, so two
    // unlisted neighbours that change places go unnoticed here.
    const Case cases[] = {
        {"IHyperlink::GetName", VirtualSlot(&IHyperlink::GetName), 5},
        {"IHyperlink::GetSource", VirtualSlot(&IHyperlink::GetSource), 7},
        {"IHyperlink::HasDestination", VirtualSlot(&IHyperlink::HasDestination), 15},
        {"IHyperlink::IsDestinationOutOfDate", VirtualSlot(&IHyperlink::IsDestinationOutOfDate), 21},
        {"IHyperlink::IsDestinationMissing", VirtualSlot(&IHyperlink::IsDestinationMissing), 23},
        {"IHyperlink::GetDestination", VirtualSlot(&IHyperlink::GetDestination), 24},
        {"IHyperlinkSource::GetHyperlink", VirtualSlot(&IHyperlinkSource::GetHyperlink), 9},
        {"IHyperlinkDestination::IsHidden", VirtualSlot(&IHyperlinkDestination::IsHidden), 5},
        {"IHyperlinkDestination::GetName", VirtualSlot(&IHyperlinkDestination::GetName), 6},
        {"IHyperlinkDestination::GetKind", VirtualSlot(&IHyperlinkDestination::GetKind), 11},
        {"IHyperlinkDestination::GetBaseName", VirtualSlot(&IHyperlinkDestination::GetBaseName), 13},
        {"IHyperlinkTextAnchor::GetTextMarker", VirtualSlot(&IHyperlinkTextAnchor::GetTextMarker), 4},
        {"IHyperlinkTextAnchor::GetStory", VirtualSlot(&IHyperlinkTextAnchor::GetStory), 5},
        {"IHyperlinkTable::BeginDestinations", VirtualSlot(&IHyperlinkTable::BeginDestinations), 19},
        {"IHyperlinkTable::EndDestinations", VirtualSlot(&IHyperlinkTable::EndDestinations), 20},
        {"IHyperlinkTable::GetNthHyperlink", VirtualSlot(&IHyperlinkTable::GetNthHyperlink), 26},
        {"IHyperlinkTable::CountHyperlinks", VirtualSlot(&IHyperlinkTable::CountHyperlinks), 28},
        {"IHyperlinkTable::GetNthBookmark", VirtualSlot(&IHyperlinkTable::GetNthBookmark), 34},
        {"IHyperlinkTable::CountBookmarks", VirtualSlot(&IHyperlinkTable::CountBookmarks), 36},
        {"IHyperlinkUtils::CleanUpHyperlinks", VirtualSlot(&IHyperlinkUtils::CleanUpHyperlinks), 8},
        {"IHyperlinkUtils::GetHyperlinkSources", VirtualSlot(&IHyperlinkUtils::GetHyperlinkSources), 25},
        {"IHyperlinkUtils::CreateDeleteDestinationsCommand",
         VirtualSlot(&IHyperlinkUtils::CreateDeleteDestinationsCommand), 34},
        {"IHyperlinkUtils::CreateRenameDestinationCommand",
         VirtualSlot(&IHyperlinkUtils::CreateRenameDestinationCommand), 41},
        {"IHyperlinkValidity::IsValidHyperlink", VirtualSlot(&IHyperlinkValidity::IsValidHyperlink), 3},
        {"IUserPreferences::GetUserName", VirtualSlot(&IUserPreferences::GetUserName), 5},
        {"IUserPreferences::GetUserColorIndex", VirtualSlot(&IUserPreferences::GetUserColorIndex), 7},
        {"IUIColorList::CountColors", VirtualSlot(&IUIColorList::CountColors), 3},
        {"IUIColorList::GetColorRGB", VirtualSlot(&IUIColorList::GetColorRGB), 5},
        {"IUIColorList::GetColorScriptData", VirtualSlot(&IUIColorList::GetColorScriptData), 10},
        {"IUIColorList::FindColor", VirtualSlot(&IUIColorList::FindColor), 11},
        {"IDocumentUserList::FindUserColorIndex", VirtualSlot(&IDocumentUserList::FindUserColorIndex), 6},
        {"IDocumentUserList::GetNthUserColorIndex", VirtualSlot(&IDocumentUserList::GetNthUserColorIndex), 7},
        {"IDocumentUserList::CountUsers", VirtualSlot(&IDocumentUserList::CountUsers), 14},
        {"IScriptUtils::QueryDataConverter", VirtualSlot(&IScriptUtils::QueryDataConverter), 4},
        {"IScriptManager::QueryRequestHandler", VirtualSlot(&IScriptManager::QueryRequestHandler), 8},
        {"IScriptRequestHandler::GetEngineContext", VirtualSlot(&IScriptRequestHandler::GetEngineContext), 5},
        {"IScriptDataConverter::ToScriptText", VirtualSlot(&IScriptDataConverter::ToScriptText), 33},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run names every listed method that
    // has moved. The first failing row usually lies closest to the change in its interface, as
    // rows of one interface are in slot order.
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
} // namespace
