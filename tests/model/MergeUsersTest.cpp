/*
 * Checks which names and colours a merge gives to the remote, conflict and local users.
 * BuildMergeParameters looks up the remote user and the conflict user Veltro in the document's
 * user list: a known user keeps the listed colour, an unknown one gets a free one if there is any.
 * The second test fills that list by importing tracked changes and reads it back after a save. The
 * last one covers how a colour value is turned into script text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "IDocument.h"
#include "IDocumentUserList.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "ScriptData.h"
#include "StreamUtil.h"
#include "users/UserObjects.h"
#include "workflows/ICMLImport.h"
#include "workflows/MergeUsers.h"

namespace
{
using MergeUsersTest = ModelTest;

// Asks the database's root object for its document interface; the database must not be null, since
// it is dereferenced here.
InterfacePtr<IDocument> DocumentOf(Host::Database* database)
{
    return InterfacePtr<IDocument>(database, database->GetRootUID(), IID_IDOCUMENT);
}

// Enters users with fixed colour indexes directly, without an import. AddUser is called on the
// implementation class, hence the cast. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void AddUsers(Host::Database* database, const std::vector<std::pair<const char*, int32>>& users)
{
    InterfacePtr<IDocumentUserList> list(database, database->GetRootUID(), IID_IDOCUMENTUSERLIST);
    auto* impl = dynamic_cast<Host::DocumentUserListImpl*>(list.get());
    ASSERT_NE(impl, nullptr);
    for (const auto& user : users)
        impl->AddUser(WideString(user.first), user.second);
}

TEST_F(MergeUsersTest, TheUsersKeepTheirColoursOrTakeFreeOnes)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, int32>> users;
        const char* remoteColor;
        const char* conflictColor;
    };
    std::vector<std::pair<const char*, int32>> everyColor;
    static const char* const kNames[] = {"u0",  "u1",  "u2",  "u3",  "u4",  "u5",  "u6",  "u7",  "u8",  "u9",
                                         "u10", "u11", "u12", "u13", "u14", "u15", "u16", "u17", "u18", "u19",
                                         "u20", "u21", "u22", "u23", "u24", "u25", "u26", "u27"};
    // One user for each index from 0 to 27, so that the last case finds no colour free.
    for (int32 i = 0; i < 28; ++i)
        everyColor.emplace_back(kNames[i], i);
    // Index 0 is light blue, 1 red, 2 green, 9 orange and 19 brick red. With 0 to 7 taken, the
    // remote user would get 8, black, but is given 9. The conflict user tries red first and gets
    // brick red when red is taken; with all 28 taken it ends up with red again.
    const Case cases[] = {
        {"nobody known: light blue and red", {}, "[79, 153, 255]", "[255, 0, 0]"},
        {"both known keep theirs", {{"a@example.com", 5}, {"Veltro", 9}}, "[255, 79, 255]", "[255, 102, 0]"},
        {"light blue and red taken: green and brick red", {{"x", 0}, {"y", 1}}, "[79, 255, 79]", "[153, 0, 0]"},
        {"too dark is passed over: black skipped for orange",
         {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3}, {"v", 4}, {"t", 5}, {"s", 6}, {"r", 7}},
         "[255, 102, 0]",
         "[153, 0, 0]"},
        {"every colour taken: the last, and red after five tries", everyColor, "[255, 255, 255]", "[255, 0, 0]"},
    };
    for (const Case& c : cases)
    {
        Host::Database* database = NewDocument(c.what);
        AddUsers(database, c.users);
        // The temporary InterfacePtr lives until the end of this statement, so the document stays
        // referenced throughout the call.
        const MergeUsers users = BuildMergeParameters(DocumentOf(database).get(), WideString("a@example.com"));
        EXPECT_EQ(users.remoteName, "a@example.com") << c.what;
        EXPECT_EQ(users.remoteColor, c.remoteColor) << c.what;
        EXPECT_EQ(users.conflictName, "Veltro") << c.what;
        EXPECT_EQ(users.conflictColor, c.conflictColor) << c.what;
        EXPECT_EQ(users.localName, "Headless User") << c.what;
        // The local colour does not depend on the list: it is light blue even where the remote
        // user has that colour or somebody else holds index 0.
        EXPECT_EQ(users.localColor, "[79, 153, 255]") << c.what;
    }
    // A null document gives the same colours as a document that knows nobody.
    const MergeUsers without = BuildMergeParameters(nullptr, WideString("b@example.com"));
    EXPECT_EQ(without.remoteColor, "[79, 153, 255]");
    EXPECT_EQ(without.conflictColor, "[255, 0, 0]");
    EXPECT_FALSE(IsUserColorFree(nullptr, -1));
}

TEST_F(MergeUsersTest, AnImportTeachesTheDocumentTheUsersOfItsTrackedChanges)
{
    Host::Database* database = NewDocument("Doc");
    // Veltro occurs twice with different colours. The first, [153, 0, 0], gives index 19 and
    // stays; the later [255, 0, 0] neither replaces it nor adds a third user.
    const std::string icml = R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange><CharacterStyleRange>
<Change ChangeType="InsertedText" UserName="Veltro" UserColor="[153, 0, 0]"><Content>conflict</Content></Change>
<Change ChangeType="InsertedText" UserName="Someone" UserColor="[1, 2, 3]"><Content>other</Content></Change>
<Change ChangeType="InsertedText" UserName="Veltro" UserColor="[255, 0, 0]"><Content>again</Content></Change>
</CharacterStyleRange></ParagraphStyleRange></Story></Document>)";
    InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamRead(icml.data(), icml.size()));
    UIDRef story;
    ASSERT_EQ(ImportICMLIntoStory(story, stream.get(), database, UIDRef::gNull), kSuccess);
    // The list is read from the reopened document, which shows that the users were saved and not
    // just held in memory.
    Host::Database* reopened = SaveAndReopen(database, "Doc.vtdoc");
    ASSERT_NE(reopened, nullptr);
    InterfacePtr<IDocumentUserList> list(reopened, reopened->GetRootUID(), IID_IDOCUMENTUSERLIST);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->CountUsers(), 2);
    EXPECT_EQ(list->FindUserColorIndex(WideString("Veltro")), 19) << "its colour's script text: brick red";
    EXPECT_EQ(list->FindUserColorIndex(WideString("Someone")), 0) << "an unknown colour: the first free one";
    EXPECT_EQ(list->FindUserColorIndex(WideString("Nobody")), -1);
    const MergeUsers users = BuildMergeParameters(DocumentOf(reopened).get(), WideString("Someone"));
    EXPECT_EQ(users.remoteColor, "[79, 153, 255]");
    EXPECT_EQ(users.conflictColor, "[153, 0, 0]");
}

TEST_F(MergeUsersTest, ValuesBecomeScriptText)
{
    auto number = [](double value) {
        ScriptData data;
        data.SetDouble(value);
        return data;
    };
    ScriptData text, flag, list, nothing;
    text.SetPMString(PMString("say \"hi\"\\"));
    flag.SetBoolean(kTrue);
    list.SetList({number(1.5), number(2), text});
    // Each quote and backslash gains a backslash, and the whole text is put in quotes. Texts
    // inside a list follow the same rule, the number 2 is written without a decimal point, and a
    // value that was never set gives an empty text.
    EXPECT_EQ(ColorToScriptText(text), "\"say \\\"hi\\\"\\\\\"");
    EXPECT_EQ(ColorToScriptText(flag), "true");
    EXPECT_EQ(ColorToScriptText(list), "[1.5, 2, \"say \\\"hi\\\"\\\\\"]");
    EXPECT_EQ(ColorToScriptText(nothing), "");
}
} // namespace
