/*
 * Translates a copy, as the caller's name is const, and fills the file before testing that the
 * path exists.
 */
#include "model/GetPlugInResourceFile.h"

#include "AFile.h"
#include "FileUtils.h"

bool GetPlugInResourceFile(IDFile& file, PluginID plugin, const PMString& name)
{
    PMString translated(name);
    translated.Translate();
    adobe::afl::AFile path(GetPathToPluginResourcesDirectory(plugin));
    path.AppendName(translated);
    file = path.GetFile();
    return path.Exists();
}
