/*
 * Runs the PDF export command: Do gathers the target file, pages and producer from interfaces on
 * its own boss, passes them to WritePagesPDF and keeps the resulting record in one process-wide
 * slot, which LastPDFExport reads.
 */
#include "pdf/PDFExportCmd.h"

#include <memory>

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IOutputFileData.h"
#include "IPDFPagesData.h"
#include "IPDFSessionPrefs.h"
#include "InterfacePtr.h"
#include "pdf/PDFPageWriter.h"

namespace Host
{
namespace
{
std::unique_ptr<PDFExportRecord>& LastRecord()
{
    static std::unique_ptr<PDFExportRecord> record;
    return record;
}
} // namespace

// The pointer is good until the next export replaces the record.
const PDFExportRecord* LastPDFExport()
{
    return LastRecord().get();
}

PDFExportCmd::PDFExportCmd(IPMUnknown* boss) : Command(boss)
{
    SetUndoability(kAutoUndo);
}

void PDFExportCmd::Do()
{
    InterfacePtr<IOutputFileData> file(this, IID_IOUTPUTFILEDATA);
    InterfacePtr<IPDFPagesData> pages(this, IID_IPDFPAGESDATA);
    InterfacePtr<IPDFSessionPrefs> session(this, IID_IPDFSESSIONPREFS);
    IDataBase* database = pages ? pages->GetPages().GetDataBase() : nil;
    // The title comes from the database's root object. Without a database WritePagesPDF is still
    // called and answers kPDFNoPagesError.
    InterfacePtr<IDocument> document(database, database ? database->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    auto record = std::make_unique<PDFExportRecord>();
    const ErrorCode result =
        !file || !pages ? kFailure
                        : WritePagesPDF(database, pages->GetPages(), file->GetFile().GetUTF8Path(),
                                        document ? document->GetName().GetUTF8String() : std::string(),
                                        session ? session->GetProducer().GetUTF8String() : std::string(), record.get());
    // A failed export is recorded too, with its error code; only a command lacking its file or
    // pages data leaves the previous record.
    if (file && pages)
        LastRecord() = std::move(record);
    if (result != kSuccess)
        ErrorUtils::PMSetGlobalErrorCode(result);
}
} // namespace Host
