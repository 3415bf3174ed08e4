#pragma once
#include "Command.h"
#include "pdf/PDFPageWriter.h"

namespace Host
{
// Command 9477: writes the pages of its pages data (90904) to its output file (3587) as a PDF
// (see WritePagesPDF); the PDF's title is the document's name and its creator the session's
// producer (9488). The error is the command's result. Not undoable: it changes no document.
// The last export of the run (nil before the first): the file itself may be gone already.
const PDFExportRecord* LastPDFExport();

class PDFExportCmd final : public Command
{
public:
    explicit PDFExportCmd(IPMUnknown* boss);

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Export PDF"); }
};
} // namespace Host
