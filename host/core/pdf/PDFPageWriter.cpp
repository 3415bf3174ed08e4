/*
 * Draws the text of document pages into a PDF with cairo. WritePagesPDF picks the valid pages,
 * opens the file itself and gives cairo WriteToOutput as its sink; for each page it goes from page
 * items to text frames to lines, which DrawFrame draws and records. The descriptor must stay open
 * until the surface is finished, because cairo may write until then, and success is decided only
 * after the close.
 */
#include "pdf/PDFPageWriter.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "IDataBase.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IPage.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "layout/Pages.h"

namespace Host
{
namespace
{
struct SurfaceCloser
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser
{
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// The text frames that the page item shows, each with its story and its place in the thread.
struct FrameText
{
    UID story;
    size_t index = 0;
    size_t count = 0;
};

// Scans the document's UIDs for text frames with this page item, then finds each frame's position
// in its story's frame list. The second frame of three gives index 1 and count 3; a frame that its
// story does not list is left out.
std::vector<FrameText> FramesOfPageItem(IDataBase* document, UID pageItem)
{
    std::vector<FrameText> found;
    for (int32 i = 0, count = document->CountUIDs(); i < count; ++i)
    {
        const UID uid = document->GetNthUID(i);
        if (document->GetClass(uid) != kTextFrameBoss)
            continue;
        InterfacePtr<IFrame> frame(document, uid, IID_IFRAME);
        if (!frame || frame->GetPageItemUID() != pageItem)
            continue;
        InterfacePtr<IFrameList> frames(document, frame->GetTextModelUID(), IID_IFRAMELIST);
        for (int32 n = 0, total = frames ? frames->GetFrameCount() : 0; n < total; ++n)
            if (frames->GetNthFrameUID(n) == uid)
                found.push_back({frame->GetTextModelUID(), static_cast<size_t>(n), static_cast<size_t>(total)});
    }
    return found;
}

void DrawFrame(cairo_t* context, IDataBase* document, const FrameText& frame, PDFPageRecord& record)
{
    InterfacePtr<IStoryContent> content(document, frame.story, IID_ISTORYCONTENT);
    if (!content)
        return;
    const std::vector<std::string> lines =
        LinesOfFrame(LayOutLines(content->GetParagraphs()), frame.index, frame.count);
    // cairo places text by its baseline, so the first one lies a text size below the margin.
    double y = kPageMargin + kTextSize;
    for (const std::string& line : lines)
    {
        cairo_move_to(context, kPageMargin, y);
        cairo_show_text(context, line.c_str());
        y += kLineHeight;
        record.lines.push_back(line);
    }
}

// The output file, opened without following a link and only when it is (or now is) a regular
// file: checking the path first and letting cairo open it by name would leave a gap in which
// the path could be swapped for a link. -1 when it cannot be written.
int OpenOutput(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no reader. O_TRUNC is left out so
    // that nothing is emptied before fstat has shown a regular file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct OutputFile
{
    int fd = -1;
    bool failed = false;
};

// write may take only part of the data: if it takes 4 of 10 bytes, the loop goes on with the
// remaining 6. An interrupted call is repeated.
cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length)
{
    auto* output = static_cast<OutputFile*>(closure);
    while (length > 0)
    {
        const ssize_t wrote = ::write(output->fd, data, length);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
        {
            output->failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += wrote;
        length -= static_cast<unsigned int>(wrote);
    }
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

ErrorCode WritePagesPDF(IDataBase* document, const UIDList& pages, const std::string& path,
                        const std::string& title, const std::string& producer, PDFExportRecord* record)
{
    PDFExportRecord unused;
    // Lets the code below fill a record whether or not the caller gave one; a given record loses
    // its earlier contents.
    PDFExportRecord& out = record ? *record : unused;
    out = PDFExportRecord{path, title, kSuccess, {}};
    std::vector<UID> written;
    // A null document leaves the list empty and so ends in kPDFNoPagesError before the file is
    // touched; an entry without IPage is skipped.
    for (int32 i = 0; document && i < pages.Length(); ++i)
    {
        InterfacePtr<IPage> page(document, pages[i], IID_IPAGE);
        if (page)
            written.push_back(pages[i]);
    }
    if (written.empty())
        return out.result = kPDFNoPagesError;
    OutputFile output;
    if (path.empty() || (output.fd = OpenOutput(path)) < 0)
        return out.result = kPDFWriteError;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_pdf_surface_create_for_stream(WriteToOutput, &output, kPageWidth, kPageHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    {
        ::close(output.fd);
        return out.result = kPDFWriteError;
    }
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, producer.c_str());
    {
        // Scoped so that the context is gone before the surface is finished.
        std::unique_ptr<cairo_t, ContextCloser> context(cairo_create(surface.get()));
        cairo_select_font_face(context.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(context.get(), kTextSize);
        for (const UID page : written)
        {
            out.pages.push_back({page.Get(), {}});
            for (const UID item : PageItemsOnPage(document, page))
                for (const FrameText& frame : FramesOfPageItem(document, item))
                    DrawFrame(context.get(), document, frame, out.pages.back());
            // Also emits a page on which nothing was drawn, so a page without text still gets its
            // PDF page.
            cairo_show_page(context.get());
        }
    }
    // Finishing writes the rest of the PDF through WriteToOutput, so the surface status and the
    // failed flag are final only after it; close can report a late write error too.
    cairo_surface_finish(surface.get());
    const bool closed = ::close(output.fd) == 0;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || output.failed || !closed)
    {
        std::remove(path.c_str());
        out.pages.clear();
        return out.result = kPDFWriteError;
    }
    return kSuccess;
}
// cairo goes first, since its cached fonts refer to fontconfig data. No cairo object may be alive
// at this point.
void ReleasePDFWriterCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}
} // namespace Host
