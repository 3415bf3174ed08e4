/*
 * Checks the PDF and upload preferences: their stored form, the way a document gets its copy, the
 * lookup of the preset and the translation of its name. A document's copy is taken from the
 * session's when the document is made, and from then on the two change separately. Describe turns
 * a copy into one short text, so a single comparison covers all six values. Record builds stored
 * bytes by hand, which lets the tests feed in versions and damage that a normal save would not
 * produce.
 */
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ICommandProcessor.h"
#include "IPDFDefaultStyle.h"
#include "IPDFExportStyleList.h"
#include "ModelFixture.h"
#include "PreferenceUtils.h"
#include "model/VeltroPersistPrefs.h"

namespace
{
using ModelSupport::Bytes;

// "link upload allPages open allow 'name'".
std::string Describe(const IVeltroPreferences* p)
{
    // For example, "1010 1 'Preset'" means PDF after a link update on, PDF after upload off, all
    // pages on, opening the PDF off, uploads allowed, and the preset's name in quotes.
    return std::to_string(p->GetPDFAfterLinkUpdate()) + std::to_string(p->GetPDFAfterUpload()) +
           std::to_string(p->GetPDFAllPages()) + std::to_string(p->GetOpenPDFAfterUpload()) + " " +
           std::to_string(p->GetAllowUpload()) + " '" + p->GetPDFPresetName().GetUTF8String() + "'";
}

void Read(IVeltroPreferences* preferences, const std::vector<uint8>& bytes)
{
    InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(bytes);
    // The cast relies on the caller passing a VeltroPersistPrefs. ReadWrite serves both
    // directions, and the read stream makes it read.
    static_cast<VeltroPersistPrefs*>(preferences)->ReadWrite(stream, kVeltroPersistPrefsImpl);
}

// Leaves out the AllowUpload word that follows the name, because version 0 has none; callers add
// it with Int16. A null name writes no name at all, so that a caller can append a broken one.
Bytes Record(int16 version, std::vector<int16> options, const char* name)
{
    Bytes b;
    b.Int16(version);
    for (const int16 option : options)
        b.Int16(option);
    if (name)
        b.Wide(name);
    return b;
}

TEST_F(ModelTest, StoredPreferencesOfEveryVersionAndDamageReadAsTheyShould)
{
    // The session's copy and a document's (which started from the session's, here with
    // sending switched off and a preset named).
    InterfacePtr<IVeltroPreferences> session = SessionPreferences();
    // Has to come before NewDocument, which copies the session's values. The document then holds
    // "0000 0 'Session preset'" against the defaults' "0000 1 ''", and the rows can tell which
    // values a failed read fell back on.
    session->SetAllowUpload(kFalse);
    session->SetPDFPresetName(PMString("Session preset"));
    Host::Database* document = NewDocument();
    InterfacePtr<IVeltroPreferences> documentCopy(DocumentWorkspace(document), IID_IVELTROPREFERENCES);
    ASSERT_TRUE(documentCopy);
    EXPECT_EQ(Describe(documentCopy), "0000 0 'Session preset'");

    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* session;  // what the session's copy reads
        const char* document; // what the document's copy reads
    };
    // What a read does not reach keeps its earlier value, so the two expectations differ wherever
    // reading stops short. Version 0 brings no AllowUpload: the session's copy keeps 1 and the
    // document's 0. An option word of 2 sets all four options to 0, even the 1 read before it, and
    // leaves the name alone. An AllowUpload word of 9 is ignored after "P" has been taken. A name
    // that claims 50 units but has one is dropped, while the options before it stay as 0011.
    const Case cases[] = {
        {"version 1", Record(1, {1, 0, 1, 0}, "Preset").Int16(1), "1010 1 'Preset'", "1010 1 'Preset'"},
        {"version 0 has no AllowUpload word", Record(0, {0, 1, 0, 1}, "Old"), "0101 1 'Old'", "0101 0 'Old'"},
        {"an unknown later version is not read", Record(2, {1, 1, 1, 1}, "New").Int16(0), "0000 1 ''",
         "0000 0 'Session preset'"},
        {"a damaged option word resets the four and reads no further",
         Record(1, {1, 0, 2, 1}, "Name").Int16(0), "0000 1 ''", "0000 0 'Session preset'"},
        {"a negative version", Record(-1, {1, 1, 1, 1}, "X").Int16(0), "0000 1 ''",
         "0000 0 'Session preset'"},
        {"a damaged AllowUpload word", Record(1, {1, 0, 0, 0}, "P").Int16(9), "1000 1 'P'", "1000 0 'P'"},
        {"a name cut short", Record(1, {0, 0, 1, 1}, nullptr).Int32(50).Int16(65), "0011 1 ''",
         "0011 0 'Session preset'"},
    };
    for (const Case& c : cases)
    {
        // Fresh copies as constructed: the session's from the defaults, the document's from
        // the session's (as it stood when the document was made).
        VeltroPersistPrefs sessionCopy(nullptr);
        VeltroPersistPrefs documentRead(nullptr);
        VeltroPreferences defaults(nullptr);
        // The qualified call runs the base class's copy directly and passes by any override in
        // VeltroPersistPrefs. These objects are made with a null boss, so the copy has to do
        // without one.
        sessionCopy.VeltroPreferences::CopyFrom(&defaults);
        documentRead.VeltroPreferences::CopyFrom(documentCopy);
        Read(&sessionCopy, c.bytes.Get());
        Read(&documentRead, c.bytes.Get());
        EXPECT_EQ(Describe(&sessionCopy), c.session) << c.name;
        EXPECT_EQ(Describe(&documentRead), c.document) << c.name;
    }
}

TEST_F(ModelTest, ANewDocumentStartsFromTheSessionsPreferencesAndKeepsItsOwn)
{
    InterfacePtr<IVeltroPreferences> session = SessionPreferences();
    EXPECT_EQ(Describe(session), "0000 1 ''") << "the session's copy starts from the defaults";
    // These two are set before the document exists and so reach its copy; all pages, set after it,
    // must not.
    session->SetPDFAfterUpload(kTrue);
    session->SetPDFPresetName(PMString("[Press Quality]"));
    Host::Database* document = NewDocument();
    // Taking over the session's values while being made does not count as a change to the
    // document.
    EXPECT_FALSE(document->IsModified());
    session->SetPDFAllPages(kTrue);
    InterfacePtr<IVeltroPreferences> ours(DocumentWorkspace(document), IID_IVELTROPREFERENCES);
    EXPECT_EQ(Describe(ours), "0100 1 '[Press Quality]'") << "as the session's stood when it was made";

    ours->SetOpenPDFAfterUpload(kTrue);
    EXPECT_TRUE(document->IsModified()) << "a setter marks the document";
    Host::Database* reopened = SaveAndReopen(document, "prefs.vtdoc");
    // Changed while the document is open again: if its copy were refreshed from the session, it
    // would read 0 for uploads and 1 for all pages.
    session->SetAllowUpload(kFalse);
    InterfacePtr<IVeltroPreferences> read(DocumentWorkspace(reopened), IID_IVELTROPREFERENCES);
    EXPECT_EQ(Describe(read), "0101 1 '[Press Quality]'");
    EXPECT_FALSE(reopened->IsModified());

    RestartHost();
    // Holds both of the session's later changes but not the opening option, which was set on the
    // document's copy alone.
    EXPECT_EQ(Describe(SessionPreferences()), "0110 0 '[Press Quality]'");
}

TEST_F(ModelTest, ThePresetIndexComesFromTheSessionsPDFStyles)
{
    InterfacePtr<IPDFExportStyleList> styles(QuerySessionPreferences<IPDFExportStyleList>());
    InterfacePtr<IPDFDefaultStyle> defaultStyle(QuerySessionPreferences<IPDFDefaultStyle>());
    ASSERT_TRUE(styles && defaultStyle);
    const int32 mine = styles->AddStyle(PMString("Companion"));
    // Must be above 0, since 0 is the fallback checked below and the two could not be told apart
    // otherwise.
    ASSERT_GT(mine, 0);
    VeltroPreferences preferences(nullptr);
    EXPECT_EQ(preferences.GetPDFPresetIndex(),
              styles->GetStyleIndexByName(defaultStyle->GetDefaultStyleName()));
    defaultStyle->SetDefaultStyleName(PMString("Companion"));
    EXPECT_EQ(preferences.GetPDFPresetIndex(), mine) << "an empty name is the default style";
    defaultStyle->SetDefaultStyleName(PMString("No such style"));
    EXPECT_EQ(preferences.GetPDFPresetIndex(), 0) << "never negative for the default";
    preferences.SetPDFPresetName(PMString("[Smallest File Size]"));
    EXPECT_EQ(preferences.GetPDFPresetIndex(), styles->GetStyleIndexByName(PMString("[Smallest File Size]")));
    // A name set explicitly but not found stays negative, unlike the missing default style, which
    // becomes 0. A caller can tell from this that the chosen preset is gone.
    preferences.SetPDFPresetName(PMString("Gone"));
    EXPECT_LT(preferences.GetPDFPresetIndex(), 0);
}

TEST_F(ModelTest, APresetNameIsTranslatedWhenSet)
{
    VeltroPreferences preferences(nullptr);
    // The answer tells whether the name was translated: "1399RA" gives true and is stored as its
    // translated text, while "My preset" gives false and is stored as it came.
    EXPECT_TRUE(preferences.SetPDFPresetName(PMString("1399RA")));
    EXPECT_EQ(preferences.GetPDFPresetName().GetUTF8String(), "Google Docs");
    EXPECT_FALSE(preferences.SetPDFPresetName(PMString("My preset")));
    EXPECT_EQ(preferences.GetPDFPresetName().GetUTF8String(), "My preset");
    preferences.CopyFrom(nullptr);
    EXPECT_EQ(preferences.GetPDFPresetName().GetUTF8String(), "My preset") << "a nil source changes nothing";
}
} // namespace
