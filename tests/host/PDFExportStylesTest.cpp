/*
 * Checks how the session's PDF export styles and default style follow from a text file in the
 * settings folder. StartWithStyles writes that file, restarts the runtime on the folder and
 * queries both session interfaces again, since the file's effect is tested on a fresh start. The
 * helpers then read names and descriptions by index. The interface pointers belong to one run of
 * the host, so they are released before a runtime is stopped, both here and in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IPDFDefaultStyle.h"
#include "IPDFExportPrefs.h"
#include "IPDFExportStyleList.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "support/HostFixture.h"

namespace
{
class PDFExportStyles : public HostFixture
{
protected:
    // Starts the host again on a settings folder whose styles file holds the text (none when null).
    void StartWithStyles(const char* text, bool asLink = false)
    {
        ReleaseStyles();
        Host::Runtime::Stop();
        // The folder is emptied for each start, so a styles file from an earlier call in the same
        // test cannot linger.
        const std::filesystem::path folder = fScratch / "settings";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (text)
        {
            // The text goes to a file outside the settings folder first, so that it can be either
            // copied in or linked to. The temporary stream closes at the end of the statement, so
            // the file is complete before it is copied.
            std::ofstream(fScratch / "styles.txt", std::ios::binary | std::ios::trunc) << text;
            if (asLink)
                std::filesystem::create_symlink(fScratch / "styles.txt", folder / "PDF Export Styles.txt");
            else
                std::filesystem::copy_file(fScratch / "styles.txt", folder / "PDF Export Styles.txt");
        }
        Host::RuntimeOptions options;
        options.settingsFolder = folder.string();
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        fStyles.reset(QuerySessionPreferences<IPDFExportStyleList>());
        fDefault.reset(QuerySessionPreferences<IPDFDefaultStyle>());
        ASSERT_TRUE(fStyles && fDefault);
    }
    void TearDown() override
    {
        ReleaseStyles();
        HostFixture::TearDown();
    }
    void ReleaseStyles()
    {
        fStyles.reset();
        fDefault.reset();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int32 i = 0; i < fStyles->GetNumStyles(); ++i)
        {
            PMString name;
            EXPECT_EQ(fStyles->GetNthStyleName(i, &name), kSuccess);
            names.push_back(name.GetUTF8String());
        }
        return names;
    }
    std::string Description(int32 index, bool full) const
    {
        InterfacePtr<IPDFExportPrefs> style(fStyles->QueryNthStyle(index));
        // The marker tells an index without a style from a style whose description is empty.
        return style ? style->GetDescription(full ? kTrue : kFalse).GetUTF8String() : "<no style>";
    }

    InterfacePtr<IPDFExportStyleList> fStyles;
    InterfacePtr<IPDFDefaultStyle> fDefault;
};

TEST_F(PDFExportStyles, TheSessionsStylesAreThoseOfTheSettingsFile)
{
    // The comment and the blank line yield nothing, and a tab parts name from description. The
    // star makes Web the default and is not part of its name. The second Proof takes no index, so
    // Bare is 2 and the style added later is 3.
    StartWithStyles("# the office's styles\r\n"
                    "Proof\tFor proofs.\\nSecond line.\r\n"
                    "\n"
                    "*Web\tSmall files\n"
                    "Proof\ta second Proof is skipped\n"
                    "Bare\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Proof", "Web", "Bare"}));
    EXPECT_EQ(fDefault->GetDefaultStyleName().GetUTF8String(), "Web");
    EXPECT_EQ(Description(0, true), "For proofs.\nSecond line.");
    // The short form ends at the first line break, which the file spells as a backslash and an n.
    EXPECT_EQ(Description(0, false), "For proofs.");
    EXPECT_EQ(Description(2, true), "");
    EXPECT_EQ(Description(3, true), "<no style>");
    EXPECT_EQ(fStyles->GetStyleIndexByName(PMString("Web")), 1);
    EXPECT_EQ(fStyles->GetStyleIndexByName(PMString("Gone")), -1);
    EXPECT_EQ(fStyles->AddStyle(PMString("Added")), 3);
    EXPECT_EQ(Description(3, true), "") << "an added style is an object too";
}

TEST_F(PDFExportStyles, WithoutAReadableFileThereAreNoStylesAndTheFirstIsTheDefault)
{
    StartWithStyles(nullptr);
    EXPECT_EQ(fStyles->GetNumStyles(), 0);
    EXPECT_TRUE(fDefault->GetDefaultStyleName().IsEmpty());
    StartWithStyles("Linked\tnot read through a link\n", true);
    EXPECT_EQ(fStyles->GetNumStyles(), 0);
    StartWithStyles("First\nSecond\n");
    EXPECT_EQ(fDefault->GetDefaultStyleName().GetUTF8String(), "First");
}

TEST_F(PDFExportStyles, TheHostComesWithItsOwnStyles)
{
    // No StartWithStyles here: the runtime is the one the fixture started.
    InterfacePtr<IPDFDefaultStyle> shipped(QuerySessionPreferences<IPDFDefaultStyle>());
    InterfacePtr<IPDFExportStyleList> styles(QuerySessionPreferences<IPDFExportStyleList>());
    EXPECT_EQ(shipped->GetDefaultStyleName().GetUTF8String(), "[High Quality Print]");
    EXPECT_GE(styles->GetStyleIndexByName(PMString("[Smallest File Size]")), 0);
}
} // namespace
