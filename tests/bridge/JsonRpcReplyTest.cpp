/*
 * Checks the free functions that judge a JSON-RPC reply: whether it is a success, which code and
 * message it carries, and whether it answers the request that was sent. The tests are tables of
 * literal replies run through Parse, with the reply text printed on a mismatch. One table needs no
 * JSON and feeds plain traceback text to the path shortener. Nothing is shared between the tests,
 * so a row can be added without regard to the others.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "bridge/JsonRpcReply.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "foundation/JsonValue.h"

namespace
{
// EXPECT is used since gtest's ASSERT macros cannot return from a function with a result. A text
// that fails to parse therefore marks the test as failed but still yields a value.
JsonValue Parse(const std::string& text)
{
    JsonValue value;
    EXPECT_TRUE(value.ParseUtf8(text)) << text;
    return value;
}
} // namespace

TEST(JsonRpcReply, SuccessAndErrorCodeTable)
{
    struct Case
    {
        const char* reply;
        bool success;
        int32 code;
    };
    // Success needs an object with a result member, even a null one, and no nonzero numeric error
    // code; "busy" counts as code 0. Codes outside int32 are clamped, so 1e12 gives INT32_MAX, and
    // -2.5 gives -3 rather than the truncated -2. The last three rows pair code 0 with failure, so
    // a zero code alone does not prove success.
    const Case cases[] = {
        {R"({"result":1})", true, 0},
        {R"({"result":null})", true, 0},
        {R"({"result":1,"error":{"code":0}})", true, 0},
        {R"({"result":1,"error":null})", true, 0},
        {R"({"result":1,"error":{"code":"busy"}})", true, 0},
        {R"({"result":1,"error":{"code":-32002}})", false, -32002},
        {R"({"error":{"code":5,"message":"x"}})", false, 5},
        {R"({"error":{"code":1e12}})", false, INT32_MAX},
        {R"({"error":{"code":-1e12}})", false, INT32_MIN},
        {R"({"error":{"code":18446744073709551615}})", false, INT32_MAX},
        {R"({"error":{"code":-2.5}})", false, -3},
        {R"({})", false, 0},
        {R"([{"result":1}])", false, 0},
        {R"("result")", false, 0},
    };
    for (const Case& c : cases)
    {
        const JsonValue reply = Parse(c.reply);
        EXPECT_EQ(IsReplySuccess(reply), c.success) << c.reply;
        EXPECT_EQ(GetReplyErrorCode(reply), c.code) << c.reply;
    }
}

TEST(JsonRpcReply, ExtractReplyErrorTable)
{
    struct Case
    {
        const char* reply;
        int32 code;
        const char* message;
    };
    const Case cases[] = {
        {R"({"error":{"code":-32002,"message":"session expired"}})", -32002, "session expired"},
        {R"({"error":{"code":-32603,"message":"caf\u00e9"}})", -32603, "caf\xC3\xA9"},
        // Left alone: no error, or a null one.
        {R"({"result":1})", -1, "earlier"},
        {R"({"result":1,"error":null})", -1, "earlier"},
        // A reply that is no success never leaves a success code.
        {R"({"error":{"code":"x","message":"odd code"}})", kBackEndRequestFailedError, "odd code"},
        {R"({"error":{"code":0,"message":"zero"}})", kBackEndRequestFailedError, "zero"},
        {R"({"error":"plain text"})", kBackEndRequestFailedError, "plain text"},
        // A success with a zero code stays one.
        {R"({"result":1,"error":{"code":0,"message":""}})", 0, ""},
    };
    for (const Case& c : cases)
    {
        RLRemoteServiceStatus status;
        // The message is seeded so that the rows expecting -1 and "earlier" show that neither
        // field was written; -1 is the code a new status starts with.
        status.message.SetCString("earlier");
        ExtractReplyError(status, Parse(c.reply));
        EXPECT_EQ(status.code, c.code) << c.reply;
        EXPECT_EQ(status.message.GetUTF8String(), c.message) << c.reply;
    }
}

TEST(JsonRpcReply, TracebackPathsAreShortenedToTheBackEndFolder)
{
    struct Case
    {
        std::string message, shortened;
    };
    // The text between the opening quote and the folder name is dropped, on each File line
    // separately. When a name occurs twice the first one counts:
    // /opt/plugins/ostrel/lib/ostrel/rpc.py keeps both ostrel folders.
    const Case cases[] = {
        {"Traceback:\n  File \"C:\\Program Files\\Veltro Resources\\ostrel\\lib\\embed.py\", line 3\n",
         "Traceback:\n  File \"ostrel\\lib\\embed.py\", line 3\n"},
        {"File \"/opt/plugins/ostrel/lib/ostrel/rpc.py\", line 9\nFile \"/opt/plugins/ostrel/lib/embed.py\"",
         "File \"ostrel/lib/ostrel/rpc.py\", line 9\nFile \"ostrel/lib/embed.py\""},
        {"File \"D:/sdk/Python310/lib/json/decoder.py\", line 1",
         "File \"Python310/lib/json/decoder.py\", line 1"},
        {"File \"/x/ArPySDK/a.py\"", "File \"ArPySDK/a.py\""},
        // The names are tried in their order, not by where they occur.
        {"File \"/x/Python27/y/Python310/a.py\"", "File \"Python310/a.py\""},
        // Unchanged: no listed folder, one on a later line, one not after a slash.
        {"File \"/usr/lib/python3.11/json/decoder.py\", line 1",
         "File \"/usr/lib/python3.11/json/decoder.py\", line 1"},
        {"File \"/usr/x.py\"\r\n/ostrel/y", "File \"/usr/x.py\"\r\n/ostrel/y"},
        {"File \"/a/myostrel/x.py\"", "File \"/a/myostrel/x.py\""},
        {"no traceback at all", "no traceback at all"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RiloInternal::ShortenTracebackPaths(c.message), c.shortened) << c.message;
}

TEST(JsonRpcReply, RepliesThatAnswerNothingOrAnotherRequestAreFaults)
{
    JsonValue id;
    id.SetUInt64(7);
    struct Case
    {
        const char* reply;
        const char* fault;
    };
    // A null fault means the reply is acceptable. Ids are compared as numbers, so 7.0 matches 7
    // while the text "7" does not. A null id is accepted on an error reply. The array has no id
    // either, yet it is reported as lacking an outcome, so that fault takes precedence.
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":7,"result":{}})", nullptr},
        {R"({"jsonrpc":"2.0","id":7.0,"result":{}})", nullptr},
        {R"({"jsonrpc":"2.0","id":7,"error":{"code":1}})", nullptr},
        {R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700}})", nullptr},
        {R"({"jsonrpc":"2.0","id":8,"result":{}})", RiloInternal::kReplyForAnotherRequest},
        {R"({"jsonrpc":"2.0","id":"7","result":{}})", RiloInternal::kReplyForAnotherRequest},
        {R"({"jsonrpc":"2.0","result":{}})", RiloInternal::kReplyForAnotherRequest},
        {R"({"jsonrpc":"2.0","id":-7,"error":{"code":1}})", RiloInternal::kReplyForAnotherRequest},
        {R"({"jsonrpc":"2.0","id":7})", RiloInternal::kReplyWithoutOutcome},
        {R"({"jsonrpc":"2.0","id":7,"error":null})", RiloInternal::kReplyWithoutOutcome},
        {R"([1,2])", RiloInternal::kReplyWithoutOutcome},
    };
    for (const Case& c : cases)
    {
        const char* fault = RiloInternal::FindReplyFault(Parse(c.reply), id);
        // EXPECT_STREQ compares contents and accepts null pointers, where null equals only null.
        EXPECT_STREQ(fault, c.fault) << c.reply;
    }
}
