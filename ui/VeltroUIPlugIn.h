#pragma once
#include "PlugIn.h"

// Set once at load when the UI and core versions differ (or either is missing); never
// cleared. It keeps the remote-document actions disabled.
extern bool VTUIVersionMismatch;

// The UI plug-in's object: its load checks that the core plug-in of the same version is there.
class VeltroUIPlugIn final : public PlugIn
{
public:
    VeltroUIPlugIn();

    // True unless the base's load fails: a version mismatch shows its alert, sets the flag and
    // still loads.
    bool16 Load(ISession* session) override;
};
