/*
 * Helpers over IDFile: conversion to and from PMString, splitting a file's name at its last dot,
 * creating temporary files, and finding a plug-in's resources folder. The name parts are marked
 * untranslatable because they are data, not interface text.
 */
#include "FileUtils.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "AFile.h"
#include "HostRuntime.h"
#include "plugins/PlugInManager.h"

namespace FileUtils
{
PMString IDFileToPMString(const IDFile& file)
{
    return file.GetPath();
}

IDFile PMStringToIDFile(const PMString& path)
{
    return IDFile(path);
}

PMString GetFileName(const IDFile& file)
{
    PMString name;
    name.SetCString(file.GetFileName().c_str());
    name.SetTranslatable(kFalse);
    return name;
}

PMString GetExtension(const IDFile& file)
{
    const std::string name = file.GetFileName();
    const size_t dot = name.rfind('.');
    PMString extension;
    // A leading dot does not start an extension: ".profile" has none, "a.tar.gz" has "gz", and
    // "name." has an empty one.
    if (dot != std::string::npos && dot != 0)
        extension.SetCString(name.substr(dot + 1).c_str());
    extension.SetTranslatable(kFalse);
    return extension;
}

PMString GetBaseFileName(const IDFile& file)
{
    const std::string name = file.GetFileName();
    const size_t dot = name.rfind('.');
    PMString base;
    // Splits by the same rule as GetExtension: "a.tar.gz" gives "a.tar", and ".profile" stays
    // whole.
    base.SetCString((dot != std::string::npos && dot != 0 ? name.substr(0, dot) : name).c_str());
    base.SetTranslatable(kFalse);
    return base;
}
bool MakeTemporaryFile(const PMString& base, const PMString& extension, IDFile& out)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string suffix = extension.IsEmpty() ? std::string() : "." + extension.GetUTF8String();
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + base.GetUTF8String() + "XXXXXX" + suffix;
    // mkstemps replaces the six X's in place and creates the file, so path then holds the final
    // name. The suffix length, dot included, tells it how many bytes follow the X's. The empty
    // file stays on disk after the close.
    const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return false;
    ::close(fd);
    out = IDFile(path);
    return true;
}
} // namespace FileUtils

IDFile GetPathToPluginResourcesDirectory(PluginID plugin)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    const Host::PlugInRecord* record = runtime ? runtime->PlugIns().Find(plugin) : nullptr;
    // Without a running host, a record of the plug-in or a folder in it, the result is an empty
    // IDFile. Otherwise the path is only composed, not checked for existence.
    if (!record || record->folder.empty())
        return IDFile();
    adobe::afl::AFile folder{IDFile(record->folder)};
    folder.AppendName((record->resources.name + " Resources").c_str());
    return folder.GetFile();
}
