#pragma once
#include "foundation/ArRegistration.h"
#include "ui/VeltroUIID.h"

// The UI plug-in's registration list, filled by static initialisers before the host calls
// anything.
extern ImplementationRegistration* gVTUIRegistrationList;

#define VTUI_REGISTER_IMPLEMENTATION(ClassName, implementationID)                                            \
    static ArRegistration<&gVTUIRegistrationList> gVTUIRegistrationOf##ClassName(                            \
        MakeImplementationRegistration<ClassName>(implementationID))

#define VTUI_REGISTER_PERSISTENT_IMPLEMENTATION(ClassName, implementationID)                                 \
    static ArRegistration<&gVTUIRegistrationList> gVTUIRegistrationOf##ClassName(                            \
        MakePersistentImplementationRegistration<ClassName>(implementationID))
