#pragma once
#include <string>

#include "HostTypes.h"

class IDataBase;
class UIDList;

namespace Host
{
// Writes a PDF of those pages of the document, one PDF page each in list order, with the text
// of every story frame placed on them (see StoryLayout), through cairo. The file is made or
// replaced when it is a regular file; anything else at the path (a link, a folder) is left
// alone. kPDFNoPagesError for a list with no page of the document; kPDFWriteError when the
// file cannot be written (a file begun is removed again).
ErrorCode WritePagesPDF(IDataBase* document, const UIDList& pages, const std::string& path,
                        const std::string& title, const std::string& producer);
} // namespace Host
