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
    // A stream that knows its length is read without regrowing (which held up to three times
    // the ICML at once); one that does not, or lies, is still read to its end.
    const int64 known = stream->GetLength() - stream->Tell();
    if (known > 0 && static_cast<uint64>(known) <= kMaxICMLBytes)
        out.reserve(static_cast<size_t>(known) + 1);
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
    std::vector<StoryParagraph> paragraphs;
    ImportedHyperlinks hyperlinks;
    bool read = false;
    if (database && stream)
    {
        // The ICML's bytes go once read: the story is built from what was taken out of them.
        std::vector<uint8> bytes;
        read = ReadWholeStream(stream, bytes) &&
               ReadICMLStoryInPlace(reinterpret_cast<char*>(bytes.data()), bytes.size(), paragraphs, &hyperlinks);
    }
    if (!read)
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
