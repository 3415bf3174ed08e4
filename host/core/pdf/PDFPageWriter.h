#pragma once
#include <string>
#include <vector>

#include "HostTypes.h"

class IDataBase;
class UIDList;

namespace Host
{
// What an export wrote, page by page: the page's UID and its lines of text.
struct PDFPageRecord
{
    uint32 page = 0;
    std::vector<std::string> lines;
};
struct PDFExportRecord
{
    std::string path;
    std::string title;
    ErrorCode result = kSuccess;
    std::vector<PDFPageRecord> pages;
};

// Writes a PDF of those pages of the document, one PDF page each in list order, with the text
// of every story frame placed on them (see StoryLayout), through cairo. The file is made or
// replaced when it is a regular file; anything else at the path (a link, a folder) is left
// alone. kPDFNoPagesError for a list with no page of the document; kPDFWriteError when the
// file cannot be written (a file begun is removed again).
// The record, when given, receives what was written.
ErrorCode WritePagesPDF(IDataBase* document, const UIDList& pages, const std::string& path,
                        const std::string& title, const std::string& producer, PDFExportRecord* record = nullptr);
// Frees the font and PDF caches that cairo and fontconfig keep for the process; for the end of
// a runtime, when no PDF is being written.
void ReleasePDFWriterCaches();
} // namespace Host
