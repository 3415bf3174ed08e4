#pragma once
#include <filesystem>
#include <string>

#include <cerrno>
#include <csignal>
#include <system_error>

#include <unistd.h>

#include "WideString.h"

// A back-end folder made for one test: lib/ links to the laid-out interpreter library,
// standard library and extension modules (or a library of the test's choice), and holds the
// test's own module "embed". Made in the build tree and kept: the sanitizers read the
// interpreter library through its path there when they report at the process's exit.
class BackEndHome
{
public:
    struct Options
    {
        std::string embedModule;     // a file copied into lib/; empty: no module "embed"
        std::string interpreter;     // what lib's interpreter library links to; empty: the laid-out one
        bool withInterpreter = true; // false: lib/ has no interpreter library at all
        bool withStandardLibrary = true;
    };

    BackEndHome(const std::string& laidOutHome, const std::string& libraryName, const Options& options)
    {
        namespace fs = std::filesystem;
        const fs::path homes = fs::path(VELTRO_BINARY_DIR) / "test-homes";
        RemoveHomesOfEndedProcesses(homes);
        const fs::path parent = homes / std::to_string(getpid());
        fs::create_directories(parent);
        std::string pattern = (parent / "home-XXXXXX").string();
        fRoot = mkdtemp(pattern.data());
        fHome = fRoot + "/ostrel";
        const fs::path lib = fHome + "/lib";
        fs::create_directories(lib);
        const fs::path laidOutLib = laidOutHome + "/lib";
        for (const auto& entry : fs::directory_iterator(laidOutLib))
        {
            const std::string name = entry.path().filename().string();
            const bool isInterpreter = name == libraryName;
            const bool isStandardLibrary = name == "library.zip" || entry.path().extension() == ".so";
            if (isStandardLibrary && !isInterpreter && options.withStandardLibrary)
                fs::create_symlink(entry.path(), lib / name);
        }
        if (options.withInterpreter)
        {
            const fs::path target = options.interpreter.empty() ? fs::read_symlink(laidOutLib / libraryName)
                                                                : fs::path(options.interpreter);
            fs::create_symlink(target, lib / libraryName);
        }
        if (!options.embedModule.empty())
            fs::copy_file(options.embedModule, lib / "embed.py");
    }
    BackEndHome(const BackEndHome&) = delete;
    BackEndHome& operator=(const BackEndHome&) = delete;

    const std::string& Path() const { return fHome; }
    WideString WidePath() const { return WideString(fHome.c_str()); }
    std::string LibraryPath(const std::string& libraryName) const { return fHome + "/lib/" + libraryName; }

private:
    // Each process keeps its homes in a folder named by its id, removed once it has ended.
    static void RemoveHomesOfEndedProcesses(const std::filesystem::path& homes)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(homes, error))
        {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (kill(static_cast<pid_t>(std::stol(name)), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), error);
        }
    }

    std::string fRoot;
    std::string fHome;
};
