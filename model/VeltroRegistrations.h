#pragma once
#include "ImplementationRegistration.h"

// The core plug-in's registration nodes: one list with one head, filled by static initialisers
// before the host calls anything. Each node goes to the front, so the list runs from the last
// registered to the first.
extern ImplementationRegistration* gVTRegistrationList;

void VTAddRegistration(ImplementationRegistration* node);

// A static object of this type registers one implementation class.
class VTRegistration
{
public:
    explicit VTRegistration(ImplementationRegistration node) : fNode(node) { VTAddRegistration(&fNode); }
    VTRegistration(const VTRegistration&) = delete;
    VTRegistration& operator=(const VTRegistration&) = delete;

private:
    ImplementationRegistration fNode;
};

#define VT_REGISTER_IMPLEMENTATION(ClassName, implementationID)                                              \
    static VTRegistration gVTRegistrationOf##ClassName(                                                      \
        MakeImplementationRegistration<ClassName>(implementationID))

#define VT_REGISTER_PERSISTENT_IMPLEMENTATION(ClassName, implementationID)                                   \
    static VTRegistration gVTRegistrationOf##ClassName(                                                      \
        MakePersistentImplementationRegistration<ClassName>(implementationID))
