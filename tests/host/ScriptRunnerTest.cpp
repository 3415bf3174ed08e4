/*
 * Runs a Python script whose file name starts with a dash from inside its own folder, and checks
 * that the script's JSON result comes back through the runner.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "scripting/ScriptRunner.h"
#include "support/TempFolder.h"

namespace
{
TEST(ScriptRunner, AScriptWhosePathLooksLikeAnOptionRunsAsAFile)
{
    TempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the script is run.
    std::ofstream(folder.Path() + "/-i.py")
        << "import json\nprint(json.dumps({'protocol': 1, 'result': 'ran'}))\n";
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The script must be named relative to the current folder: with the folder in front, the path
    // would no longer begin with a dash and would not look like the interpreter's -i option.
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    Host::ScriptRunRequest request;
    request.scriptPath = "-i.py";
    const Host::ScriptRunOutcome outcome = Host::RunScriptProcess(request);
    // The working folder belongs to the whole process. It is put back before the outcome is
    // checked, because a failing ASSERT returns at once and would leave later tests in the
    // temporary folder.
    ASSERT_EQ(::chdir(previous), 0);
    ASSERT_TRUE(outcome.succeeded) << outcome.errorText;
    PMString result;
    ASSERT_EQ(outcome.result.GetPMString(result), kSuccess);
    EXPECT_EQ(result.GetUTF8String(), "ran");
}
} // namespace
