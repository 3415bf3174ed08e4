#pragma once
#include "HostTypes.h"
#include "PMString.h"

class IActiveContext;
class IPMUnknown;
class IVeltroSuite;

// The menu actions that place and that work on the selection's import options and merge
// files: their states and titles, and what they do. The suite is the one of the context's
// selection (nil when it has none); versionMismatch is the UI plug-in's flag.

// The selection suite of the context's selection with a reference; nil without one.
IVeltroSuite* QueryContextSuite(const IActiveContext* context);

int16 PlaceActionState(bool versionMismatch, const IVeltroSuite* suite);
int16 DumpMergeFilesActionState(bool versionMismatch, const IVeltroSuite* suite);
// The title is set in every case (a key the host translates when it shows the menu).
int16 ImportOptionsActionState(bool versionMismatch, const IVeltroSuite* suite, const IActiveContext* context,
                               const IPMUnknown* widget, PMString& title);

// The folder chooser "Choose a Folder"; with a folder chosen, the merge files of the
// selection's stories go into it.
void DumpMergeFilesIntoChosenFolder(const IActiveContext* context);
// The options of the document the widget stands for, else of the selection (the defaults of
// the context's document when there are none), edited by the options script and stored back
// where they came from when it succeeds.
void EditImportOptions(const IVeltroSuite* suite, const IActiveContext* context, const IPMUnknown* widget);
