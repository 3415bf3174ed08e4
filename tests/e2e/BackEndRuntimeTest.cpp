// What the isolated interpreter found in the laid-out back end: its own folders only, and the
// standard library's C accelerators, without which every request and reply is parsed and
// written in pure Python.
#include <string>

#include <gtest/gtest.h>

#include "EndToEndFixture.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"

TEST_F(EndToEndTest, IsolatedInterpreterUsesTheLaidOutLibraryAndItsJsonAccelerators)
{
    RecordingProgress progress;
    JsonRpcExchange exchange = CallJsonRpcSync("diag.runtime", JsonValue(kJsonObject), &progress);
    ASSERT_TRUE(IsReplySuccess(exchange.reply)) << progress.message.GetUTF8String();
    const JsonValue& runtime = exchange.reply.FindMember("result");

    EXPECT_EQ(runtime.FindMember("version").GetString().substr(0, 5), "3.11.");
    const std::string lib = std::string(VELTRO_OSTREL_HOME) + "/lib";
    const JsonValue& path = runtime.FindMember("path");
    ASSERT_EQ(path.GetCount(), 2u) << Text(path);
    EXPECT_EQ(path.GetElement(0).GetString(), lib);
    EXPECT_EQ(path.GetElement(1).GetString(), lib + "/library.zip");

    for (const char* accelerator : {"c_scanstring", "c_make_scanner", "c_make_encoder"})
        EXPECT_TRUE(runtime.FindMember("jsonAccelerators").FindMember(accelerator).IsTrue()) << accelerator;
    const std::string_view file = runtime.FindMember("jsonAcceleratorFile").GetString();
    EXPECT_EQ(file.substr(0, lib.size() + 7), lib + "/_json.") << file;
}
