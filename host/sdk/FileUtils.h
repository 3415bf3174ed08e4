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
// Makes a new, empty, unique file in the temporary folder ($TMPDIR, else /tmp), named from the
// base and the extension (without its dot), readable by the user alone; false when none
// could be made. The caller deletes it.
HOST_API bool MakeTemporaryFile(const PMString& base, const PMString& extension, IDFile& out);
} // namespace FileUtils

// The resources folder of a loaded plug-in: the folder "<plug-in name> Resources" beside its
// library. An empty IDFile for a plug-in that is not loaded.
HOST_API IDFile GetPathToPluginResourcesDirectory(PluginID plugin);
