#pragma once
#include "IDType.h"

class IPMUnknown;
class IVeltroSuite;

// Placing remote documents from the menu: the "place" dialog, then each chosen document placed
// on the selection under a task bar, stopping at the first that leaves an error (shown once
// when it carries a message); dialogs an import left open are closed between documents.
void PlaceRemoteDocuments(const IPMUnknown* component, const IVeltroSuite* suite, ClassID service);
