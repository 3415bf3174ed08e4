#pragma once
#include "PMString.h"
#include "foundation/FileError.h"

// The product's per-user folders that its scripts receive.

// The data folder "Ar Software/Veltro" in the user's application-support folder, created when
// missing, shortcuts resolved. The path is set on success (empty otherwise).
FileError GetDataFolder(PMString& out);

// The presets folder "Import Options" in the data folder, created when missing (or when what
// is there is no folder). True when it exists or was made; the path is set whenever the data
// folder could be made.
bool GetPresetsFolder(PMString& out);
