#pragma once
#include "IDFile.h"
#include "IDType.h"
#include "PMString.h"

namespace FileUtils
{
HOST_API PMString IDFileToPMString(const IDFile& file);
HOST_API IDFile PMStringToIDFile(const PMString& path);
// The extension without its dot; empty when there is none.
HOST_API PMString GetExtension(const IDFile& file);
HOST_API PMString GetBaseFileName(const IDFile& file);
HOST_API PMString GetFileName(const IDFile& file);
} // namespace FileUtils

// The resources folder of a loaded plug-in: the folder "<plug-in name> Resources" beside its
// library. An empty IDFile for a plug-in that is not loaded.
HOST_API IDFile GetPathToPluginResourcesDirectory(PluginID plugin);
