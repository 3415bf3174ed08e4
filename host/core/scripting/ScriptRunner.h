#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ScriptData.h"

namespace Host
{
// One run of a Python script file as its own process over the script-agent protocol (see
// IScriptUtils.h).
struct ScriptRunRequest
{
    std::string scriptPath;
    // Names and values, UTF-8, in order.
    std::vector<std::pair<std::string, std::string>> arguments;
    bool interactive = true;
};

struct ScriptRunOutcome
{
    bool succeeded = false;
    ScriptData result;
    // The arguments the script set or changed (UTF-8), in the order it reported them.
    std::vector<std::pair<std::string, std::string>> changedArguments;
    // UTF-8.
    std::string errorText;
};

// The interpreter the engine runs scripts with.
constexpr const char* kScriptInterpreter = "/usr/bin/python3";
// What a script may write to each of its outputs before the run is stopped.
constexpr size_t kScriptOutputLimit = 64u << 20;

ScriptRunOutcome RunScriptProcess(const ScriptRunRequest& request);
} // namespace Host
