#pragma once
#include "HostTypes.h"
#include "UIDList.h"

class IActiveContext;
class IDocument;
class IPMUnknown;
class IVeltroSuite;

// The menu actions that send stories back and export or open their companion PDFs: the link
// lists they work on, their states and what they do. The suite is the one of the context's
// selection (nil when it has none); versionMismatch is the UI plug-in's flag.

// Every link of the document, in the order they were made; empty without a document.
UIDList GetDocumentLinks(const IDocument* document);
// The links whose resource a remote service recognises, in order; none without the core.
UIDList FilterVeltroLinks(const UIDList& links);
// Of those, the links whose story was edited here and is the live object of its link.
UIDList FilterVeltroStoryLinks(const UIDList& links);
// The stories the links are linked to, in order.
UIDList GetLinkedStories(const UIDList& links);
// The links the user chose in the Links panel, which the stand-in host does not have: none.
UIDList GetSelectedLinks(const IPMUnknown* widget, int32 flag);

// Under one sequence ("13EDcUO"), each link that can be updated sends its story back, in
// order, until one fails (the failure is the global error); links that cannot are skipped.
// Updating the skipped links from their resources (modes 1 and 2) comes with the Links panel.
void UpdateOriginals(const UIDList& links, int32 mode);

// True when the action is one of these; then its state is set (enabled or not).
bool IsSendBackAction(ActionID action);
int16 SendBackActionState(ActionID action, bool versionMismatch, const IVeltroSuite* suite,
                          const IActiveContext* context, const IPMUnknown* widget);
// Carries out the action; its errors go to the global error (and are shown where the export
// flow shows them).
void DoSendBackAction(ActionID action, const IPMUnknown* component, const IActiveContext* context,
                      const IPMUnknown* widget);
