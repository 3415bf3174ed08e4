#pragma once
#include <string>

#include "HostTypes.h"
#include "PMString.h"

// A file or folder path of the platform (UTF-8 on this one). Holding a path says nothing about
// whether the file exists.
class HOST_API IDFile
{
public:
    IDFile() = default;
    explicit IDFile(const std::string& utf8Path) : fPath(utf8Path) {}
    explicit IDFile(const PMString& path) : fPath(path.GetUTF8String()) {}

    const std::string& GetUTF8Path() const { return fPath; }
    PMString GetPath() const;
    void SetPath(const std::string& utf8Path) { fPath = utf8Path; }
    bool IsEmpty() const { return fPath.empty(); }
    // The last part of the path.
    std::string GetFileName() const;
    IDFile GetParent() const;

    bool operator==(const IDFile& other) const { return fPath == other.fPath; }
    bool operator!=(const IDFile& other) const { return fPath != other.fPath; }

private:
    std::string fPath;
};
