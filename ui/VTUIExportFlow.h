#pragma once
#include "IDType.h"
#include "PMString.h"

class IDocument;
class IPMUnknown;
class IVeltroSuite;

// Exporting the selected story as a new remote document from the menu.

// What the export modes do after a successful export.
constexpr int32 kVTUIExportOnly = 0;
constexpr int32 kVTUIExportThenUpdateUnlist = 1;
constexpr int32 kVTUIExportThenUpdate = 2;

// The document's file name (of its database's file), else its own name; empty without a
// document. Not to be translated.
PMString GetDocumentFileName(const IDocument* document);

// The "export" dialog proposes the document's base file name; confirmed, the selection's story
// goes to the service as a new document under the chosen name and folder (linked when the
// dialog says so), and the export's error, if any, is shown once. In the other modes an
// unlinked new document is opened in the browser afterwards.
void ExportStory(const IPMUnknown* component, const IVeltroSuite* suite, const IDocument* document, ClassID service,
                 int32 mode);
