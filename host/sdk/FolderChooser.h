#pragma once
#include "HostTypes.h"
#include "IDFile.h"
#include "PMString.h"

// The host's folder chooser. True with the folder the user chose; false when the user
// cancelled (the folder is then left as it was).
HOST_API bool16 ChooseFolder(const PMString& title, IDFile& folder);
