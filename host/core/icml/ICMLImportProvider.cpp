#include "icml/ICMLImportProvider.h"
#include "layout/Pages.h"

#include <vector>

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IFormatType.h"
#include "IPMStream.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "hyperlinks/StoryHyperlinks.h"
#include "icml/ICMLStoryReader.h"
#include "layout/LayoutObjects.h"
#include "users/UserObjects.h"

namespace Host
{
namespace
{
// ICML beyond this is refused rather than read into memory.
constexpr size_t kMaxICMLBytes = size_t{1} << 30;

bool ReadWholeStream(IPMStream* stream, std::vector<uint8>& out)
{
    uint8 chunk[65536];
    for (;;)
    {
        const int32 done = stream->XferByte(chunk, static_cast<int32>(sizeof chunk));
        if (done > 0)
        {
            if (out.size() + static_cast<size_t>(done) > kMaxICMLBytes)
                return false;
            out.insert(out.end(), chunk, chunk + done);
        }
        if (done < static_cast<int32>(sizeof chunk))
            return stream->GetStreamState() != IPMStream::kStreamStateFailure;
    }
}
} // namespace

int32 ICMLImportProvider::CanImportFile(const IFormatType* format)
{
    if (!format)
        return kCannotImport;
    PMString extension;
    format->GetExtension(extension);
    return extension.GetUTF8String() == "icml" ? kFullImport : kCannotImport;
}

void ICMLImportProvider::ImportThis(IDataBase* database, IPMStream* stream, int32, UIDRef* imported,
                                    const UIDRef* target, PMString*)
{
    if (imported)
        *imported = UIDRef::gNull;
    std::vector<uint8> bytes;
    std::vector<StoryParagraph> paragraphs;
    ImportedHyperlinks hyperlinks;
    if (!database || !stream || !ReadWholeStream(stream, bytes) ||
        !ReadICMLStory(reinterpret_cast<const char*>(bytes.data()), bytes.size(), paragraphs, &hyperlinks))
    {
        ErrorUtils::PMSetGlobalErrorCode(kICMLUnreadableError);
        return;
    }
    UIDRef story;
    if (target && target->GetDataBase() && target->GetUID() != kInvalidUID)
        story = *target;
    else
    {
        // A new story is placed in a new frame of its own.
        story = UIDRef(database, database->NewUID(kTextStoryBoss));
        PlaceStoryInNewFrame(database, story.GetUID());
    }
    InterfacePtr<IStoryContent> content(story, UseDefaultIID());
    if (!content)
    {
        ErrorUtils::PMSetGlobalErrorCode(kICMLUnreadableError);
        return;
    }
    // The story's old hyperlinks go with its old text.
    RemoveStoryHyperlinks(story.GetDataBase(), story.GetUID());
    CreateStoryHyperlinks(story.GetDataBase(), story.GetUID(), hyperlinks, paragraphs);
    NoteChangeUsers(story.GetDataBase(), paragraphs);
    content->SetParagraphs(std::move(paragraphs));
    FlowStory(database, story.GetUID());
    if (imported)
        *imported = story;
}
} // namespace Host
