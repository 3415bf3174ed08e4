/*
 * Two scope guards keep a test's traces out of the next one: the first owns a folder on disk, the
 * second undoes changes to the process environment. Neither can be copied, so the cleanup runs
 * once.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

// A fresh folder for the life of the object, by its real path, removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltro-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
        {
            // Resolving links lets a test compare this path with ones that other code has
            // resolved. If either call fails, fPath stays empty and IsValid is false.
            char real[PATH_MAX];
            if (realpath(pattern.c_str(), real))
                fPath = real;
        }
    }
    ~TempFolder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!fPath.empty())
            std::filesystem::remove_all(fPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return fPath; }
    bool IsValid() const { return !fPath.empty(); }

private:
    std::string fPath;
};

// Sets environment variables for the life of the object and puts the old values back.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : fSaved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        // Only the first change saves the old value: with A at 0, setting it to 1 and then 2 still
        // restores 0. A variable that did not exist is kept as nullopt and unset again.
        if (fSaved.count(name))
            return;
        const char* old = std::getenv(name.c_str());
        fSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> fSaved;
};
