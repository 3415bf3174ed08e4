/*
 * Derives the display path, last name and parent folder from the stored string alone, without
 * asking the file system.
 */
#include "IDFile.h"

PMString IDFile::GetPath() const
{
    PMString path;
    path.SetUTF8(fPath.data(), fPath.size());
    path.SetTranslatable(kFalse);
    return path;
}

std::string IDFile::GetFileName() const
{
    std::string path = fPath;
    // Drops trailing slashes but keeps a lone "/": "/a/b/" gives "b", and "/" gives an empty name.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

IDFile IDFile::GetParent() const
{
    std::string path = fPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    // A bare name has no parent, while "/a" and "/" both give "/".
    if (slash == std::string::npos)
        return IDFile();
    return IDFile(slash == 0 ? std::string("/") : path.substr(0, slash));
}
