/*
 * Builds the ICML of the first story in the list as one string, then hands it to the stream piece
 * by piece. Failures are both returned and left as the global error.
 */
#include "icml/ICMLExportUtilsImpl.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "ErrorUtils.h"
#include "IPMStream.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "icml/ICMLStoryWriter.h"

namespace Host
{
namespace
{
std::atomic<bool> gThrows{false};
constexpr size_t kPiece = 4096;
} // namespace

void ICMLExportUtilsImpl::SetThrowsForTesting(bool throws)
{
    gThrows = throws;
}

ErrorCode ICMLExportUtilsImpl::ExportToStream(IPMStream* stream, const UIDList& stories)
{
    if (gThrows)
        throw std::runtime_error("ICML export raised (test switch)");
    // An empty list gives a null reference and so no content, which fails below; GetRef(0) is
    // therefore not reached for it further down.
    InterfacePtr<IStoryContent> content(stories.Length() > 0 ? stories.GetRef(0) : UIDRef::gNull,
                                        UseDefaultIID());
    if (!stream || !content)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return kFailure;
    }
    std::string icml =
        WriteICMLStory(content->GetParagraphs(), stories.GetRef(0).GetUID(), stories.GetRef(0).GetDataBase());
    for (size_t at = 0; at < icml.size(); at += kPiece)
    {
        // The last piece is the rest: 10000 bytes go as 4096, 4096 and 1808.
        const int32 piece = static_cast<int32>(std::min(kPiece, icml.size() - at));
        if (stream->XferByte(reinterpret_cast<uint8*>(icml.data() + at), piece) < piece)
        {
            // Pieces already written stay in the stream, and it is not flushed.
            ErrorUtils::PMSetGlobalErrorCode(kICMLExportStoppedError);
            return kICMLExportStoppedError;
        }
    }
    stream->Flush();
    return kSuccess;
}
} // namespace Host
