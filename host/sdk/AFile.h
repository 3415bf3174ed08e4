#pragma once
#include "AString.h"
#include "IDFile.h"
#include "PMString.h"

namespace adobe
{
namespace afl
{
// File operations on a path.
class HOST_API AFile
{
public:
    // Boolean attributes of GetAttribute. Decision: 2 is "a folder" (the path itself, not
    // through a link); 5 is "a symbolic link that leads to a folder", the second folder-like
    // kind of this platform. Together they mean "something files can be written into".
    enum Attribute : int32
    {
        kAttributeIsFolder = 2,
        kAttributeIsLinkToFolder = 5,
    };

    AFile() = default;
    explicit AFile(const IDFile& file) : fFile(file) {}
    explicit AFile(const AString& path) : fFile(path.Text()) {}

    // Appends one path component, with a separator when needed.
    void AppendName(const PMString& name);
    void AppendName(const char* utf8Name);
    bool Exists() const;
    // A path the file layer can use: absolute, without NUL characters. Says nothing about
    // whether the file exists.
    bool IsValid() const;
    // Replaces the path by the one it leads to through symbolic links; unchanged when that
    // cannot be resolved (for example because it does not exist).
    void ResolvePathAliases();
    PMString GetPath() const { return fFile.GetPath(); }
    const IDFile& GetFile() const { return fFile; }
    bool GetAttribute(int32 attribute) const;
    // Creates an empty file. With true an existing file is emptied; with false an existing file
    // is left alone and the call fails. True on success.
    bool MakeFile(bool truncate);

private:
    IDFile fFile;
};
} // namespace afl
} // namespace adobe
