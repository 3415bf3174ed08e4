#pragma once
#include "PlugIn.h"

class IVeltroStateUpdateProcessor;

// The core plug-in object: one static instance, returned by GetPlugIn.
class VeltroPlugIn final : public PlugIn
{
public:
    VeltroPlugIn();

    bool16 Load(ISession* session) override;
    bool16 Unload() override;
    ~VeltroPlugIn() override;

private:
    IVeltroStateUpdateProcessor* fProcessor = nil;
};
