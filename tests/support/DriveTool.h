#pragma once
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The back end's command-line tool over a store (the remote collaborator), run as a child
// process of the system's interpreter with the store in its environment and nothing else of
// ours: no shell, no inherited PYTHON* settings, no byte code written into the laid-out folder.
class DriveTool
{
public:
    struct Outcome
    {
        int exitStatus = -1; // -1: the tool did not run or did not exit normally
        std::string out;
        std::string err;
    };

    DriveTool(std::string toolPath, std::string storePath, std::string scratchFolder)
        : fTool(std::move(toolPath)), fStore(std::move(storePath)), fScratch(std::move(scratchFolder))
    {
    }

    Outcome Run(const std::vector<std::string>& arguments) const
    {
        Outcome outcome;
        std::vector<std::string> argv = {kPython, "-B", fTool};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = {"OSTREL_STORE=" + fStore, "LC_ALL=C.UTF-8", "HOME=" + fScratch};
        const std::string errPath = fScratch + "/drive-tool-stderr.txt";

        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0)
            return outcome;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = -1;
        const int spawned =
            posix_spawn(&child, kPython, &actions, nullptr, Pointers(argv).data(), Pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (spawned == 0)
        {
            char buffer[4096];
            for (;;)
            {
                const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
                if (got > 0)
                    outcome.out.append(buffer, static_cast<size_t>(got));
                else if (got == 0 || errno != EINTR)
                    break;
            }
        }
        close(pipeEnds[0]);
        if (spawned != 0)
            return outcome;
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        if (WIFEXITED(status))
            outcome.exitStatus = WEXITSTATUS(status);
        std::ifstream errFile(errPath);
        std::ostringstream err;
        err << errFile.rdbuf();
        outcome.err = err.str();
        return outcome;
    }

    // What the tool printed, without the line end; empty when it failed.
    std::string Line(const std::vector<std::string>& arguments) const
    {
        Outcome outcome = Run(arguments);
        if (outcome.exitStatus != 0)
            return std::string();
        while (!outcome.out.empty() && (outcome.out.back() == '\n' || outcome.out.back() == '\r'))
            outcome.out.pop_back();
        return outcome.out;
    }

private:
    static constexpr const char* kPython = "/usr/bin/python3";

    // The vector must outlive the pointers.
    static std::vector<char*> Pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    std::string fTool;
    std::string fStore;
    std::string fScratch;
};
