// The dialog scripts as the UI runs them: flag results, the argument store around a run, the
// document dialog's return list, and the text helpers of names and messages.
#include "UIFixture.h"

#include <fstream>

#include "IScriptArgs.h"
#include "URI.h"
#include "UnicodeClass.h"
#include "UtilsBoss.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUIDialogScripts.h"
#include "ui/VTUITextUtilities.h"

namespace
{
PMString Text(const char* utf8)
{
    PMString text;
    text.SetCString(utf8);
    return text;
}

ScriptData TextData(const char* utf8)
{
    ScriptData data;
    data.SetPMString(Text(utf8));
    return data;
}

ScriptData ListData(std::vector<ScriptData> values)
{
    ScriptData data;
    data.SetList(values);
    return data;
}

TEST(DialogTexts, PercentDecodingKeepsWhatIsNoEscapeAndDropsIgnoredCharacters)
{
    struct Case
    {
        const char16_t* text;
        // The marker is -2 because -1 is a case of its own: a negative length must give an empty
        // text.
        int32 length; // -2: the whole text
        const char* expected;
    };
    // In "%2541" the first three units give '%', and reading goes on behind them, so "41" is
    // copied and the result is "%41", not "A". With "%41BC" a length of 3 just covers the escape
    // and gives "A", while a length of 2 cuts it to "%4", which is copied as it stands.
    const Case cases[] = {
        {u"%41%5b%zz", -2, "A[%zz"},            // digits of either case; no digits, no escape
        {u"a%0Ab", -2, "ab"},                    // a control character is left out
        {u"%7F%20", -2, " "},                    // so is DEL; a space stays
        {u"%C2%AD", -2, "\u00C2"},              // bytes stay characters of their own; soft hyphen ignored
        {u"%e9", -2, "\u00E9"},
        {u"%4", -2, "%4"},                       // too short
        {u"%%41", -2, "%A"},                     // the first '%' has no digits after it
        {u"%2541", -2, "%41"},                   // a decoded '%' is not read again
        {u"%41BC", 3, "A"},                      // only the units asked for
        {u"%41BC", 2, "%4"},
        {u"%41", -1, ""},
        {u"\U0001F600%21", -2, "\U0001F600!"},   // surrogate pairs are copied whole
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // The constructor takes a count of UTF-16 units, not of characters: the row with the emoji
        // has five units, two for the surrogate pair and three for the escape.
        const WideString text(reinterpret_cast<const UTF16TextChar*>(c.text), std::char_traits<char16_t>::length(c.text));
        const int32 length = c.length == -2 ? text.NumUTF16TextChars() : c.length;
        // The expected strings are narrow literals in UTF-8, so "%e9" has to come back as the two
        // bytes of U+00E9 and not as the single byte it was written as.
        EXPECT_EQ(PercentDecodeToAString(text, length).Text(), c.expected);
    }
}

TEST(DialogTexts, IgnoredCodePointsAreControlsDeleteAndTheHostsIgnoredClass)
{
    // The rows sit on both sides of the range ends: 0x1F is ignored and 0x20 is not, 0x7E is kept
    // and 0x7F is not. 0x80 is kept although Unicode counts it as a control character too.
    const std::pair<UTF32TextChar, bool> cases[] = {
        {0x00, true},    {0x1F, true},   {0x20, false},  {0x41, false},  {0x7E, false},   {0x7F, true},
        {0x80, false},   {0xAD, true},   {0x34F, true},  {0x200B, true}, {0x200F, true},  {0x2010, false},
        {0x2060, true},  {0xFE0F, true}, {0xFEFF, true}, {0xFFFD, false}, {0x1F600, false}, {0xE0001, true},
    };
    for (const auto& [codePoint, ignored] : cases)
        EXPECT_EQ(IsIgnoredCodePoint(codePoint), ignored) << std::hex << codePoint;
    EXPECT_EQ(UnicodeClass::IsIgnoredCharacter(0x200B, 11), kFalse) << "another class detail asks about nothing";
}

// Each test gets a started host. Scripts and tests work on the same argument store, so a test can
// prepare values before a run and look for leftovers after it.
class DialogScripts : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    // A script of the agent protocol that answers with this last line.
    IDFile Script(const std::string& reply)
    {
        // The name is fixed, so a second script written in the same test replaces the first.
        const std::string path = fHome.Path() + "/dialog.py";
        // The reply is pasted in as Python source, so callers pass a quoted Python string and not
        // bare JSON. The script reads its input to the end before it prints the answer.
        std::ofstream(path) << "import sys\nsys.stdin.read()\nprint(" << reply << ")\n";
        return IDFile(path);
    }
    // Asks for the store anew on each call. Values set through one pointer are read through the
    // next, so no test has to hold on to one.
    InterfacePtr<IScriptArgs> Store() const
    {
        return InterfacePtr<IScriptArgs>(static_cast<IScriptArgs*>(UtilsBoss::QueryUtils(IID_ISCRIPTARGUMENTS)));
    }
};

TEST_F(DialogScripts, FlagResultsAreOneYesOrTrueInAnyCase)
{
    // The whole value has to match: "true " with a space behind it, "y" and "11" all count as
    // false.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"yes", true}, {"YES", true}, {"True", true}, {"", false},     {"0", false},
        {"no", false}, {"false", false}, {"true ", false}, {"y", false}, {"11", false},
    };
    for (const auto& [value, flag] : cases)
    {
        Store()->Set(Text("createLink"), Text(value));
        EXPECT_EQ(ScriptResultIsTrue(Store().get(), "createLink"), flag) << '"' << value << '"';
    }
    // A name that was never set and a missing store both read as false, so a caller needs no check
    // of its own first.
    EXPECT_FALSE(ScriptResultIsTrue(Store().get(), "never set"));
    EXPECT_FALSE(ScriptResultIsTrue(nil, "createLink"));
}

TEST_F(DialogScripts, TheArgumentStoreIsRestoredAfterAFailingScriptToo)
{
    // One argument has an earlier value and the other, userName, has none. The run must therefore
    // put the first back and remove the second, which are two different ways of restoring.
    Store()->Set(Text("sessionID"), Text("earlier"));
    const ScriptArgumentList arguments = {{Text("sessionID"), Text("s-123")}, {Text("userName"), Text("ann")}};
    ScriptData returned;
    bool read = false;
    // The reply holds an error in place of a result, so the run returns false and the callback
    // that reads results is not called.
    EXPECT_FALSE(RunDialogScript(Script(R"('{"protocol": 1, "error": "no such document"}')"), arguments, "place",
                                 returned, [&](const IScriptArgs&) { read = true; }));
    EXPECT_FALSE(read);
    EXPECT_EQ(Store()->Get(Text("sessionID")), Text("earlier")) << "the session ID does not stay for the next script";
    EXPECT_EQ(Store()->IsDefined(Text("userName")), kFalse);
    ASSERT_EQ(UI().Alerts().size(), 1u);
    // The alert is put together from the dialog name given to the run and the error text of the
    // script's reply.
    EXPECT_EQ(UI().Alerts()[0].message, "The “place” dialog could not be shown: no such document.");
}

TEST_F(DialogScripts, ResultsAreReadBeforeTheStoreIsRestored)
{
    const ScriptArgumentList arguments = {{Text("method"), Text("place")}};
    ScriptData returned;
    // The callback copies the values out, because both names are gone from the store once
    // RunDialogScript has returned.
    PMString createLink, method;
    EXPECT_TRUE(RunDialogScript(
        Script(R"('{"protocol": 1, "result": [["Plan", "document:abc"]], "arguments": {"createLink": "yes"}}')"),
        arguments, "place", returned, [&](const IScriptArgs& store) {
            // At this point the store holds both what the script sent back (createLink) and what
            // the caller passed in (method).
            createLink = store.Get(Text("createLink"));
            method = store.Get(Text("method"));
        }));
    EXPECT_EQ(createLink, Text("yes"));
    EXPECT_EQ(method, Text("place")) << "the arguments were there during the run";
    // Neither name was defined before the run, so restoring means removing them, including the one
    // that only the script set.
    EXPECT_EQ(Store()->IsDefined(Text("createLink")), kFalse);
    EXPECT_EQ(Store()->IsDefined(Text("method")), kFalse);
    // The result list is handed over apart from the store, so it is still there after the restore.
    EXPECT_EQ(returned.GetType(), ScriptData::kList);
    EXPECT_TRUE(UI().Alerts().empty());
}

TEST_F(DialogScripts, TheReturnListGivesOneLinkURIPerChosenDocument)
{
    InterfacePtr<IVeltroRemoteService> service(Utils()->QueryRemoteServiceByID(kVTGDocsRemoteServiceBoss));
    ASSERT_TRUE(service);
    const WideString account("ann@example.test");
    // Two of the four entries can be used. The plain text is no list, and the third entry has a
    // title but no resource, so both are passed over without ending the reading.
    const ScriptData chosen = ListData({
        ListData({TextData("Plan"), TextData("document:abc"), TextData("https://docs.google.com/document/d/abc/edit")}),
        TextData("not a list"),
        ListData({TextData("Only a title")}),
        ListData({TextData("Costs"), TextData("spreadsheet:def")}),
    });
    struct Case
    {
        const char* what;
        ScriptData returned;
        bool allowSkip;
        bool shift;
        int32 result;
        size_t uris;
        bool16 showUI;
    };
    const Case cases[] = {
        {"two documents among entries that are skipped", chosen, false, false, kDocumentDialogChosen, 2, kFalse},
        {"shift held", chosen, false, true, kDocumentDialogChosen, 2, kTrue},
        {"skipping not allowed: the flag is not read", chosen, false, false, kDocumentDialogChosen, 2, kFalse},
        {"skipping allowed and chosen", chosen, true, false, kDocumentDialogSkip, 0, kFalse},
        {"an empty list", ListData({}), false, false, kDocumentDialogCancelled, 0, kFalse},
        {"no value", ScriptData(), false, true, kDocumentDialogCancelled, 0, kFalse},
    };
    // The store asks to skip in every row, so only allowSkip decides whether that is read. Where
    // it is, it wins over the chosen documents and no URI is returned.
    Store()->Set(Text("skipRelink"), Text("true"));
    Store()->Set(Text("createLink"), Text("yes"));
    // Off in the store, so a kTrue in the results can come only from the shift key. The last row
    // holds shift as well, but a cancelled dialog leaves showUI off.
    Store()->Set(Text("showUI"), Text("0"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DocumentDialogChoices choices;
        // Three leftover entries, so the size check below shows that each call replaces them, also
        // when it is cancelled or skipped.
        choices.uris.resize(3);
        EXPECT_EQ(ReadDocumentDialogResults(*Store(), c.returned, c.allowSkip, c.shift, *service, account, choices),
                  c.result);
        // An assertion that ends the test, since the lines below index into the list.
        ASSERT_EQ(choices.uris.size(), c.uris);
        EXPECT_EQ(choices.showUI, c.showUI);
        if (c.uris == 2)
        {
            EXPECT_EQ(choices.createLink, kTrue);
            // createLink is on in both cases, so the difference comes from showUI: 2 with it, 1
            // without.
            EXPECT_EQ(choices.UIFlags(), c.shift ? 2 : 1);
            std::string url;
            // The third element of an entry is its edit URL, and it comes back unchanged.
            EXPECT_TRUE(service->GetEditURLUTF8(url, choices.uris[0]));
            EXPECT_EQ(url, "https://docs.google.com/document/d/abc/edit");
            url.clear();
            // The result is not checked, as this entry was given no URL. What counts is that
            // nothing of the first entry turns up in it.
            service->GetEditURLUTF8(url, choices.uris[1]);
            EXPECT_EQ(url.find("abc"), std::string::npos) << "the second entry has no URL of the first";
            std::string path;
            EXPECT_TRUE(service->GetResourcePath(path, choices.uris[1]));
            EXPECT_EQ(path, "spreadsheet:def");
        }
    }
}
TEST_F(DialogScripts, TheExportDialogGivesTheChosenNameFolderAndFlagsOnlyWithATextReturned)
{
    struct Case
    {
        const char* what;
        ScriptData returned;
        const char* assetName;
        bool shift;
        bool confirmed;
        const char* name;
        const char* folder;
        bool16 showUI;
    };
    // A returned text makes the function read the name, the folder and the flags, even if the
    // empty name then leaves the dialog unconfirmed. Without a text the name is emptied, while
    // folder and flags keep the caller's values.
    const Case cases[] = {
        {"confirmed", TextData("Reports/2026"), "Board Plan", false, true, "Board Plan", "Reports/2026", kFalse},
        {"shift held", TextData(""), "Board Plan", true, true, "Board Plan", "", kTrue},
        {"an empty name", TextData("Reports"), "", false, false, "", "Reports", kFalse},
        {"no value", ScriptData(), "Board Plan", false, false, "", "kept", kFalse},
        {"a value that is no text", ListData({TextData("Reports")}), "Board Plan", false, false, "", "kept", kFalse},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Store()->Set(Text("assetName"), Text(c.assetName));
        Store()->Set(Text("createLink"), Text("true"));
        Store()->Set(Text("showUI"), Text("no"));
        // Starting values that tell what was written: "Proposed" must be gone in each row, and
        // "kept" survives only where no text was returned.
        WideString name("Proposed"), folder("kept");
        bool16 createLink = kFalse, showUI = kFalse;
        EXPECT_EQ(ReadExportDialogResults(*Store(), c.returned, c.shift, name, folder, createLink, showUI), c.confirmed);
        EXPECT_EQ(name.GetUTF8String(), c.name);
        EXPECT_EQ(folder.GetUTF8String(), c.folder);
        EXPECT_EQ(showUI, c.showUI);
        // A folder still called "kept" marks the rows in which the flags were not read, so
        // createLink stays kFalse there although the store says true.
        EXPECT_EQ(createLink, std::string(c.folder) == "kept" ? kFalse : kTrue);
    }
}
} // namespace
