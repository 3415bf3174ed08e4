/*
 * Runs a script in an interpreter process and turns its printed reply into a ScriptRunOutcome.
 * RunScriptProcess prepares one line of JSON for the child's standard input, Exchange passes it on
 * while gathering both outputs, and the child is reaped before its output is judged. The reply is
 * taken from the last line of standard output that is not blank, so a script may print other lines
 * before it. ReadReply and ToScriptData convert that reply to host values. Success needs an
 * accepted reply without an error text and exit status 0.
 */
#include "scripting/ScriptRunner.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace Host
{
namespace
{
using Json = nlohmann::ordered_json;
constexpr int kProtocol = 1;
// Bounds the recursion of ToScriptData. The outermost value has depth 0, so a value at depth 64 is
// accepted and one at 65 is refused.
constexpr int kMaxResultDepth = 64;

// Owns one descriptor and closes it on leaving scope, which covers the early returns of
// RunScriptProcess. Copying is deleted because two owners would close the same number twice.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : fFd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fFd; }
    void Close()
    {
        if (fFd >= 0)
            ::close(fFd);
        // Forgetting the number makes a second Close, or the destructor, do nothing; the system
        // may have reused it by then.
        fFd = -1;
    }
    // Gives direct access to the number without closing what was there: MakePipe fills empty
    // objects through it, and storing -1 gives up ownership.
    int* Out() { return &fFd; }

private:
    int fFd = -1;
};

bool MakePipe(Fd& readEnd, Fd& writeEnd)
{
    int fds[2];
    // Close-on-exec keeps the pipe ends out of the script except for the copies made as 0, 1 and
    // 2. If the script inherited the write end of its own input, it would never see the end of
    // that input.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    *readEnd.Out() = fds[0];
    *writeEnd.Out() = fds[1];
    return true;
}

// A write to a script that stopped reading must not end the host: SIGPIPE is held back on this
// thread while the run lasts, and one that arrived is taken away afterwards.
class SigPipeBlock
{
public:
    SigPipeBlock()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &fOld);
    }
    ~SigPipeBlock()
    {
        sigset_t pending;
        sigemptyset(&pending);
        // A pending SIGPIPE has to be consumed before the old mask returns, or it would be
        // delivered at that moment.
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE))
        {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            // A zero timeout makes sigtimedwait return at once if the signal is already gone.
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR)
            {
            }
        }
        pthread_sigmask(SIG_SETMASK, &fOld, nullptr);
    }

private:
    sigset_t fOld;
};

// Finds the last line that is more than spaces and tabs, without its line ending. For
// "log\r\n{}\n\n" the trailing newlines take end from 9 to 7, the newline before is at 4, and the
// result is the two characters from 5, "{}".
std::string LastLine(const std::string& text)
{
    size_t end = text.size();
    while (end > 0)
    {
        while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
            --end;
        size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t") != std::string::npos)
            return line;
        end = start;
    }
    return std::string();
}

// Converts a JSON value recursively. JSON objects have no ScriptData counterpart here and make the
// whole conversion fail, even when one is deep inside an array.
bool ToScriptData(const Json& value, ScriptData& out, int depth)
{
    if (depth > kMaxResultDepth)
        return false;
    if (value.is_null())
        out.Clear();
    else if (value.is_boolean())
        out.SetBoolean(value.get<bool>() ? kTrue : kFalse);
    else if (value.is_number_integer())
    {
        // An unsigned value above INT64_MAX would turn negative as int64, so it is capped first.
        // Values outside int32 then become doubles: 7 stays an integer, 3000000000 becomes
        // 3000000000.0.
        const int64 number =
            value.is_number_unsigned() && value.get<uint64>() > INT64_MAX ? INT64_MAX : value.get<int64>();
        if (number >= INT32_MIN && number <= INT32_MAX)
            out.SetInt32(static_cast<int32>(number));
        else
            out.SetDouble(static_cast<double>(number));
    }
    else if (value.is_number())
        out.SetDouble(value.get<double>());
    else if (value.is_string())
    {
        PMString text;
        const std::string& bytes = value.get_ref<const std::string&>();
        text.SetUTF8(bytes.data(), bytes.size());
        // Text from a script is literal and must not be looked up as a string key.
        text.SetTranslatable(kFalse);
        out.SetPMString(text);
    }
    else if (value.is_array())
    {
        std::vector<ScriptData> list;
        list.reserve(value.size());
        for (const Json& element : value)
        {
            // The element is added empty and then filled in place, which avoids copying nested
            // lists here.
            list.emplace_back();
            if (!ToScriptData(element, list.back(), depth + 1))
                return false;
        }
        out.SetList(list);
    }
    else
        return false;
    return true;
}

std::string ExitText(int status)
{
    // A process ended by a signal has no exit status, so the signal case is tested first.
    if (WIFSIGNALED(status))
        return "The script was ended by signal " + std::to_string(WTERMSIG(status));
    return "The script ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// Feeds the input and collects both outputs until the script closes them. False when an
// output passed the limit.
bool Exchange(int input, int output, int errors, const std::string& text, std::string& out, std::string& err)
{
    // Counts the bytes already accepted, because one write may take only part of the text.
    size_t written = 0;
    pollfd fds[3] = {{output, POLLIN, 0}, {errors, POLLIN, 0}, {input, POLLOUT, 0}};
    int inputFd = input;
    if (text.empty())
    {
        ::close(inputFd);
        inputFd = -1;
    }
    bool outputOpen = true;
    bool errorsOpen = true;
    char buffer[65536];
    while (outputOpen || errorsOpen)
    {
        // poll ignores entries with a negative descriptor and clears their revents, so closed
        // streams can keep their places in the array.
        fds[0].fd = outputOpen ? output : -1;
        fds[1].fd = errorsOpen ? errors : -1;
        fds[2].fd = inputFd;
        if (::poll(fds, 3, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        // Errors and hang-ups also lead to the write: it then fails and the input is closed.
        // Otherwise poll would keep reporting the same condition at once.
        if (inputFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)))
        {
            const ssize_t n = ::write(inputFd, text.data() + written, text.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            // Closing after the last byte gives the script its end of input. EINTR and EAGAIN
            // leave the input open for another round.
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == text.size())
            {
                ::close(inputFd);
                inputFd = -1;
            }
        }
        for (int i = 0; i < 2; ++i)
        {
            bool& open = i == 0 ? outputOpen : errorsOpen;
            // A hang-up can arrive while data is still in the pipe, so reading goes on until read
            // returns 0.
            if (!open || !(fds[i].revents & (POLLIN | POLLERR | POLLHUP)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
            {
                std::string& target = i == 0 ? out : err;
                // Output and errors are measured separately, and before appending, so neither
                // string grows past kScriptOutputLimit.
                if (target.size() + static_cast<size_t>(n) > kScriptOutputLimit)
                {
                    // Ownership of the input lies here, so it is closed on this path too. The
                    // child may still be running, and ending it is left to the caller.
                    if (inputFd >= 0)
                        ::close(inputFd);
                    return false;
                }
                target.append(buffer, static_cast<size_t>(n));
            }
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                open = false;
        }
    }
    // The script may close both outputs before it has read all its input.
    if (inputFd >= 0)
        ::close(inputFd);
    return true;
}

// An error text decides the outcome before result or arguments are looked at. A missing result is
// allowed. Changed arguments are taken when they are strings or booleans, the latter as "true" or
// "false"; other kinds are skipped.
void ReadReply(const Json& reply, ScriptRunOutcome& outcome)
{
    const auto error = reply.find("error");
    if (error != reply.end() && error->is_string())
    {
        outcome.errorText = error->get<std::string>();
        return;
    }
    const auto result = reply.find("result");
    if (result != reply.end() && !ToScriptData(*result, outcome.result, 0))
    {
        outcome.errorText = "The script returned a value the host cannot take";
        return;
    }
    const auto arguments = reply.find("arguments");
    if (arguments != reply.end() && arguments->is_object())
        for (auto it = arguments->begin(); it != arguments->end(); ++it)
        {
            if (it->is_string())
                outcome.changedArguments.emplace_back(it.key(), it->get<std::string>());
            else if (it->is_boolean())
                outcome.changedArguments.emplace_back(it.key(), it->get<bool>() ? "true" : "false");
        }
    outcome.succeeded = true;
}
} // namespace

ScriptRunOutcome RunScriptProcess(const ScriptRunRequest& request)
{
    ScriptRunOutcome outcome;
    Json input = Json::object();
    Json arguments = Json::object();
    for (const auto& [name, value] : request.arguments)
        arguments[name] = value;
    input["arguments"] = std::move(arguments);
    input["userInteraction"] = request.interactive ? "interactWithAll" : "neverInteract";
    // The indent of -1 keeps the JSON on one line, and the newline ends it for scripts that read
    // by line. The replace handler substitutes invalid UTF-8, where the default would throw.
    const std::string text = input.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

    Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!MakePipe(inRead, inWrite) || !MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite))
    {
        outcome.errorText = std::string("The script could not be started: ") + std::strerror(errno);
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates at 0, 1 and 2 do not carry close-on-exec, so they survive the start of the
    // interpreter.
    posix_spawn_file_actions_adddup2(&actions, inRead.Get(), 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.Get(), 1);
    posix_spawn_file_actions_adddup2(&actions, errWrite.Get(), 2);
    std::string interpreter = kScriptInterpreter;
    // A relative path that starts with '-' would be taken for an interpreter option.
    std::string path =
        request.scriptPath.compare(0, 1, "-") == 0 ? "./" + request.scriptPath : request.scriptPath;
    char* argv[] = {interpreter.data(), path.data(), nullptr};

    // Must be in place before Exchange writes; it lasts until this function returns.
    SigPipeBlock sigPipe;
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, kScriptInterpreter, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The host's copies of the child's ends have to go. While the host held a write end itself,
    // reading the outputs would never reach their end and Exchange would not return.
    inRead.Close();
    outWrite.Close();
    errWrite.Close();
    if (spawned != 0)
    {
        // posix_spawn returns its error number, so the text comes from that value and not from
        // errno.
        outcome.errorText = std::string("The script could not be started: ") + std::strerror(spawned);
        return outcome;
    }
    std::string out, err;
    const int inputFd = inWrite.Get();
    *inWrite.Out() = -1; // Exchange closes it
    const bool complete = Exchange(inputFd, outRead.Get(), errRead.Get(), text, out, err);
    if (!complete)
        ::kill(child, SIGKILL);
    // Reaping comes after the kill, since a script cut off in the middle of its output might not
    // end by itself. It also leaves no zombie and supplies the status used below.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (!complete)
    {
        outcome.errorText = "The script wrote more than the host takes";
        return outcome;
    }

    // With exceptions turned off, text that is not JSON gives a discarded value, so ordinary
    // output on the last line simply counts as no reply.
    const Json reply = Json::parse(LastLine(out), nullptr, false);
    bool isReply = !reply.is_discarded() && reply.is_object();
    if (isReply)
    {
        const auto protocol = reply.find("protocol");
        // The type is checked before the value is read, because get throws on a mismatch such as a
        // text.
        isReply =
            protocol != reply.end() && protocol->is_number_integer() && protocol->get<int64>() == kProtocol;
    }
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (isReply)
    {
        ReadReply(reply, outcome);
        // A reported success is withdrawn when the process ends badly: a good reply followed by
        // exit status 3 gives "The script ended with status 3". An error text from the reply
        // itself is kept.
        if (outcome.succeeded && !exitedWell)
        {
            outcome.succeeded = false;
            outcome.errorText = ExitText(status);
        }
        return outcome;
    }
    // Without a reply, the last line on standard error usually says most about the failure; the
    // exit status is used when there is none.
    const std::string lastError = LastLine(err);
    outcome.errorText = !lastError.empty() ? lastError : ExitText(status);
    return outcome;
}
} // namespace Host
