#include "model/VeltroRegistrations.h"

// Constant-initialised, so it is null before any registration's initialiser runs.
ImplementationRegistration* gVTRegistrationList = nil;

void VTAddRegistration(ImplementationRegistration* node)
{
    node->next = gVTRegistrationList;
    gVTRegistrationList = node;
}
