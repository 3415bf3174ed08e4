#pragma once
#include "ImplementationRegistration.h"

// One implementation class announced to a plug-in's registration list by a static object.
// The list head is the plug-in's own, constant-initialised to null; each node goes to its
// front, so the list runs from the last registered to the first.
template <ImplementationRegistration** ListHead> class ArRegistration
{
public:
    explicit ArRegistration(ImplementationRegistration node) : fNode(node)
    {
        fNode.next = *ListHead;
        *ListHead = &fNode;
    }
    ArRegistration(const ArRegistration&) = delete;
    ArRegistration& operator=(const ArRegistration&) = delete;

private:
    ImplementationRegistration fNode;
};
