#pragma once
#include "HostTypes.h"

// The modifier keys held while an action runs (the scenario's "invoke ... shift alt").
HOST_API bool16 IsShiftKeyPressed();
HOST_API bool16 IsOptionAltKeyPressed();
