#pragma once
#include "IDFile.h"
#include "IDType.h"
#include "PMString.h"

// The plug-in's resources folder with the name (translated first) appended; true when that file
// or folder exists. The file holds the path as far as it was built in either case.
bool GetPlugInResourceFile(IDFile& file, PluginID plugin, const PMString& name);
