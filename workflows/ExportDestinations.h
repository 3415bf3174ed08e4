#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDataBase;

// The hyperlink destinations made fit for one story's ICML export. Both change the document
// through commands; the export runs them inside its aborted sequence, so the document gets its
// names and destinations back afterwards.

// Gives the document's text anchors distinct names (MakeNamesUnique over the hyperlink table
// 79105, renames through the hyperlink utilities 79135). Nothing for nil, a database without a
// hyperlink table or without the utilities.
void MakeDestinationNamesUnique(IDataBase* database);

// Deletes, with one command of the hyperlink utilities, the destinations that DestinationsToPrune
// finds for the story among the document's. Nothing when none is found, for a null story or
// without a hyperlink table; a command that cannot be made or fails leaves the destinations.
void PruneHyperlinkDestinations(const UIDRef& story);
