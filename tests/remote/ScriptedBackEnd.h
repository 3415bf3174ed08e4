#pragma once
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/BackEndBridge.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"
#include "support/BackEndHome.h"
#include "support/CountedBlockText.h"

// A back end that answers from rules the test writes (see fixtures/scripted/embed.py) and keeps
// every request it was sent; one interpreter for the whole suite.
class ScriptedBackEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        BackEndHome::Options options;
        options.embedModule = std::string(VELTRO_REMOTE_FIXTURES_DIR) + "/scripted/embed.py";
        sHome = new BackEndHome(VELTRO_OSTREL_HOME, RiloInternal::kPythonLibraryFileName, options);
        SetBackEndHome(sHome->WidePath());
    }
    static void TearDownTestSuite()
    {
        RequestBackEndShutdown();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto& host = RiloInternal::BackEndBridge::Instance().Host();
        while ((host.ActiveRequests() != 0 || host.State() == RiloInternal::kInterpreterShutdownRequested) &&
               std::chrono::steady_clock::now() < deadline)
        {
            PollRPCEvents();
            host.CompleteDueFinalization();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SetBackEndHome(WideString(""));
        delete sHome;
        sHome = nullptr;
    }
    void SetUp() override
    {
        ForgetRequests();
        Answer("[]");
    }

    static void ForgetRequests() { std::ofstream(sHome->Path() + "/lib/requests.jsonl", std::ios::trunc); }

    // The rules, a JSON list.
    static void Answer(const std::string& rules)
    {
        std::ofstream(sHome->Path() + "/lib/answers.json", std::ios::trunc) << rules;
    }
    static std::vector<JsonValue> Requests()
    {
        std::vector<JsonValue> requests;
        std::ifstream log(sHome->Path() + "/lib/requests.jsonl");
        for (std::string line; std::getline(log, line);)
        {
            requests.emplace_back();
            EXPECT_TRUE(requests.back().ParseUtf8(line)) << line;
        }
        return requests;
    }
    // The method and params of the last request, as compact JSON.
    static std::string LastCall()
    {
        const std::vector<JsonValue> requests = Requests();
        if (requests.empty())
            return "(none)";
        std::string params;
        requests.back().FindMember("params").WriteUtf8(params);
        return std::string(requests.back().FindMember("method").GetString()) + " " + params;
    }
    // A rule whose reply is the text itself; "@ID@" stands for the request's id.
    static std::string TextRule(const std::string& method, const std::string& replyText)
    {
        std::string rule = R"({"method": ")" + method + R"(", "text": )";
        AppendJsonString(rule, replyText);
        return rule + "}";
    }
    // A rule whose reply's result is that JSON text, written exactly so.
    static std::string ResultTextRule(const std::string& method, const std::string& resultText)
    {
        return TextRule(method, R"({"jsonrpc": "2.0", "id": @ID@, "result": )" + resultText + "}");
    }
    static BackEndHome* sHome;
};

inline BackEndHome* ScriptedBackEndTest::sHome = nullptr;

class QuietProgress : public RLRemoteServiceProgress
{
};
