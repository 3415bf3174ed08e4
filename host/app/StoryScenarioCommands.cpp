/*
 * Places, edits, locks and prints the stories of the front document for scenario lines. Run
 * matches the command word and the word count, so the handlers can index the words; each handler
 * then finds the front document and answers done, or failed with a reason. Stories are addressed
 * by a number from 1, their position in one scan of the document, so a number holds only as long
 * as no story is added or removed before it. The printing side turns interfaces into text and
 * writes a fallback where an optional one is absent.
 */
#include "StoryScenarioCommands.h"

#include <ostream>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "IDataBase.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include <algorithm>

#include "IAdornmentList.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkTable.h"
#include "IHyperlinkValidity.h"
#include "IKeyedStoryData.h"
#include "IMetadataObject.h"
#include "IStoryMetadataRef.h"
#include "IStorySource.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "layout/Pages.h"
#include "links/ImportFacilityImpl.h"
#include "ILinkResourceHelperHandler.h"
#include "links/LinkResourceHandlers.h"
#include "database/Database.h"
#include "objects/IDText.h"
#include "text/KeyedStoryDataImpl.h"
#include "text/StoryContentImpl.h"
#include "model/IVeltroUtils.h"
#include "session/DocumentManager.h"

namespace StoryScenarioCommands
{
namespace
{
using UIScenarioCommands::Outcome;

// Walks the document's UIDs in their order. Both story classes are listed, so a locked story still
// has a number and can be printed.
std::vector<UID> StoriesOf(IDataBase* document)
{
    std::vector<UID> stories;
    for (int32 i = 0, count = document->CountUIDs(); i < count; ++i)
    {
        const UID uid = document->GetNthUID(i);
        if (document->GetClass(uid) == kTextStoryBoss || document->GetClass(uid) == kLockedStoryBoss)
            stories.push_back(uid);
    }
    return stories;
}

const char* StateName(int32 state)
{
    switch (state)
    {
    case ILinkResource::kCurrent:
        return "current";
    case ILinkResource::kMissing:
        return "missing";
    case ILinkResource::kStatusUnknown:
        return "status unknown";
    case ILinkResource::kOutOfDate:
        return "out of date";
    case ILinkResource::kInaccessible:
        return "inaccessible";
    default:
        return "state ?";
    }
}

std::string StyleName(const WideString& style)
{
    const std::string name = style.GetUTF8String();
    const std::string prefix = "ParagraphStyle/";
    // A name shorter than the prefix compares as different, so it is returned whole.
    // "ParagraphStyle/Body" gives Body.
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

// Quoted, with the line break and control characters escaped.
std::string Quoted(const WideString& text)
{
    std::string out = "\"";
    // Works on UTF-8 bytes. The bytes of a multi-byte character are all above 127, so none can be
    // mistaken for the quote, backslash or tab looked for here.
    for (const char c : text.GetUTF8String())
    {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

// Writes the text and then only what the run sets, so a run without attributes has no braces. A
// bold run with a hyperlink comes out as "Hi" {Bold, link A}.
void PrintRun(const StoryRun& run, std::ostream& out)
{
    out << " " << Quoted(run.text);
    std::vector<std::string> attributes;
    if (!run.font.IsEmpty())
        attributes.push_back(run.font.GetUTF8String());
    if (!run.fontStyle.IsEmpty())
        attributes.push_back(run.fontStyle.GetUTF8String());
    if (run.pointSize > 0)
    {
        PMString size;
        size.AppendNumber(run.pointSize, 2, kTrue, kTrue);
        attributes.push_back(size.GetUTF8String() + "pt");
    }
    if (!run.hyperlink.IsEmpty())
        attributes.push_back("link " + run.hyperlink.GetUTF8String());
    if (!run.changeUser.IsEmpty())
        attributes.push_back("inserted by " + run.changeUser.GetUTF8String() + " " + run.changeColor.GetUTF8String());
    if (attributes.empty())
        return;
    out << " {";
    for (size_t i = 0; i < attributes.size(); ++i)
        out << (i ? ", " : "") << attributes[i];
    out << "}";
}

Outcome Place(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    // Linking is the default when the third word is left out; the test on the size also keeps
    // words[2] from being read when it is not there.
    const bool link = words.size() < 3 || words[2] == "link";
    if (words.size() == 3 && words[2] != "link" && words[2] != "nolink")
        return (problem = "place takes link or nolink", Outcome::kFailed);
    Host::Database* document = Host::Runtime::Current()->Documents().Front();
    if (!document)
        return (problem = "no document to place into", Outcome::kFailed);
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    if (!utils)
        return (problem = "the core plug-in's utilities are missing", Outcome::kFailed);
    WideString text;
    text.SetUTF8(words[1].data(), words[1].size());
    const URI uri(text);
    const size_t before = StoriesOf(document).size();
    const ErrorCode result = utils->ImportRemoteDocument(uri, UIDRef(document, document->GetRootUID()),
                                                         link ? kTrue : kFalse, kFalse, 0, kFalse, kFalse);
    const size_t after = StoriesOf(document).size();
    // A cancel without a message of its own is what the user is not told about, as the place
    // action shows no alert for it.
    const bool silent = result == kCancel && ErrorUtils::PMGetGlobalErrorString() == ErrorUtils::PMGetErrorString(kCancel);
    // Cleared only for the silent cancel. After another failure the global error is left as it is,
    // with its message.
    if (silent)
        ErrorUtils::PMClearGlobalError();
    // The result is in this line, not in the outcome: a failed or cancelled import still counts as
    // a done command. One new story prints as "1 new story", none as "0 new stories".
    out << "place " << (link ? "link" : "nolink") << ": "
        << (result == kSuccess ? "done" : silent ? "cancelled silently" : "failed") << ", " << after - before
        << " new " << (after - before == 1 ? "story" : "stories") << "\n";
    return Outcome::kDone;
}

// "type N POS TEXT...": the words of the text joined by single spaces, as a user types them.
Outcome Type(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::Database* document = nullptr;
    const UID story = FrontStory(words[1], document, problem);
    if (story == kInvalidUID)
        return Outcome::kFailed;
    // Tested before anything changes. A locked story is an expected answer and not a failure, as
    // is a refused position below.
    if (document->GetClass(story) == kLockedStoryBoss)
        return (out << "story " << words[1] << " is locked: nothing typed\n", Outcome::kDone);
    std::string typed;
    // The text starts at the fourth word. "type 1 0 big red" types "big red"; several blanks
    // between words shrink to one unless the text is quoted.
    for (size_t i = 3; i < words.size(); ++i)
        typed += (i > 3 ? " " : "") + words[i];
    WideString text;
    text.SetUTF8(typed.data(), typed.size());
    InterfacePtr<IStoryContent> content(document, story, IID_ISTORYCONTENT);
    // InsertText is called on the host's own class, not through the interface. The cast also gives
    // null for a null pointer, so one test covers both a missing interface and another
    // implementation of it.
    auto* impl = dynamic_cast<Host::StoryContentImpl*>(content.get());
    if (!impl)
        return (problem = "story " + words[1] + " has no text", Outcome::kFailed);
    // Past the end or inside a table the host refuses the edit, as the user would see.
    if (!impl->InsertText(std::atoi(words[2].c_str()), text))
        return (out << "nothing typed at " << words[2] << " in story " << words[1] << "\n", Outcome::kDone);
    // The thread grows by a frame on a new page when the text no longer fits.
    Host::FlowStory(document, story);
    // Reached only after a successful insert, so a refused edit leaves the document's modified
    // state alone.
    document->MarkModified();
    out << "typed into story " << words[1] << " at " << words[2] << "\n";
    return Outcome::kDone;
}

// "lock N": the story becomes of the locked class, keeping its UID and all its data.
Outcome Lock(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::Database* document = nullptr;
    const UID story = FrontStory(words[1], document, problem);
    if (story == kInvalidUID)
        return Outcome::kFailed;
    // The image carries the object's class along with its data, so changing the class in the image
    // and putting it back under the same UID changes the story's class.
    Host::ObjectImage image = document->CaptureImage(story);
    // A story that is already locked is left untouched and the document is not marked as modified,
    // yet the same line is printed.
    if (image.objectClass != kLockedStoryBoss)
    {
        image.objectClass = kLockedStoryBoss;
        // Order matters: the old object has to go before the image can take its UID again, and ||
        // skips the restore when the removal fails.
        if (!document->RemoveObject(story) || !document->RestoreImage(image))
            return (problem = "story " + words[1] + " could not be locked", Outcome::kFailed);
        document->MarkModified();
    }
    out << "story " << words[1] << " locked\n";
    return Outcome::kDone;
}

// Each hyperlink: name, its source's story and range, its destination and what it shows of it.
void PrintHyperlinks(IDataBase* document, const std::vector<UID>& stories, std::ostream& out)
{
    // The table is an interface of the document's root object. Without it the count is 0 and only
    // the heading is printed.
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    Utils<IHyperlinkValidity> validity;
    const int32 count = table ? table->CountHyperlinks() : 0;
    out << "hyperlinks: " << count << "\n";
    for (int32 i = 0; i < count; ++i)
    {
        const UIDRef ref(document, table->GetNthHyperlink(i));
        InterfacePtr<IHyperlink> hyperlink(ref, IID_IHYPERLINK);
        // A skipped entry still uses up its number, so the numbers printed match the positions in
        // the table.
        if (!hyperlink)
            continue;
        InterfacePtr<IHyperlinkTextSource> source(document, hyperlink->GetSource(), IID_IHYPERLINKTEXTSOURCE);
        // Turns the story's UID into the number used by "print stories": found at offset 2, it
        // prints as story 3. A missing source searches for kInvalidUID, which is not in the list,
        // and prints as ?.
        const auto story = std::find(stories.begin(), stories.end(), source ? source->GetStory() : kInvalidUID);
        InterfacePtr<IHyperlinkDestination> destination(hyperlink->GetDestination(), IID_IHYPERLINKDESTINATION);
        out << "  hyperlink " << i + 1 << " \"" << hyperlink->GetName().GetUTF8String() << "\": story "
            << (story == stories.end() ? std::string("?") : std::to_string(story - stories.begin() + 1)) << " ["
            << (source ? source->GetStart() : -1) << ", " << (source ? source->GetEnd() : -1) << ")"
            << (validity && validity->IsValidHyperlink(ref) ? ", valid" : ", not valid") << "\n    destination ";
        if (destination)
            out << "\"" << destination->GetName().GetUTF8String() << "\" "
                << destination->GetDestinationText().GetUTF8String();
        else
            out << (hyperlink->IsDestinationMissing() ? "missing" : "none");
        out << ", shown \"" << hyperlink->GetShownDestination().GetUTF8String() << "\""
            << (hyperlink->IsDestinationOutOfDate() ? " (out of date)" : "") << "\n";
    }
}

// What the story's metadata object and source say, as a file-info panel would show them. The
// creation date is shown only as known or not: it is the back end's real time.
void PrintMetadata(IDataBase* document, UID story, int index, std::ostream& out)
{
    InterfacePtr<IStoryMetadataRef> ref(document, story, IID_ISTORYMETADATAUID);
    InterfacePtr<IMetadataObject> metadata(document, ref ? ref->GetMetadataObject() : kInvalidUID,
                                           IID_IMETADATAOBJECT);
    InterfacePtr<IStorySource> source(document, story, IID_ISTORYSOURCE);
    out << "metadata of story " << index << ":";
    if (!metadata)
        out << " none";
    else
    {
        const MetadataFields& fields = metadata->GetFields();
        out << "\n  authors:";
        // The fields are optional. value_or returns a temporary, which the loop keeps alive until
        // it ends, and an absent author list prints nothing after the label.
        for (const PMString& author : fields.authors.value_or(std::vector<PMString>()))
            out << " \"" << author.GetUTF8String() << "\"";
        // A date counts as known only when the field is set, says it has a date and holds a year
        // above 0.
        out << "\n  created: "
            << (fields.created && fields.created->hasDate && fields.created->year > 0 ? "known" : "unknown")
            << "\n  creator tool: \"" << fields.creatorTool.value_or(PMString()).GetUTF8String() << "\"";
    }
    // Printed whether or not there is metadata, since the source is an interface of the story
    // itself.
    if (source && !source->GetPath().IsEmpty())
        out << "\n  source: " << (source->IsLocalFile() ? "file " : "remote ")
            << UIScenarioCommands::MaskKeptValues(source->GetPath().GetUTF8String());
    out << "\n";
}

Outcome Print(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::Database* document = Host::Runtime::Current()->Documents().Front();
    if (!document)
        return (problem = "no document", Outcome::kFailed);
    // Found once for all forms, so that the story numbers inside links and hyperlinks agree with
    // the listing.
    const std::vector<UID> stories = StoriesOf(document);
    if (words[1] == "stories")
    {
        out << "stories: " << stories.size() << "\n";
        for (size_t i = 0; i < stories.size(); ++i)
        {
            InterfacePtr<IStoryContent> content(document, stories[i], IID_ISTORYCONTENT);
            out << "  story " << i + 1 << ": " << (content ? content->GetParagraphs().size() : 0) << " paragraphs\n";
        }
        return Outcome::kDone;
    }
    if (words[1] == "hyperlinks")
    {
        PrintHyperlinks(document, stories, out);
        return Outcome::kDone;
    }
    if (words[1] == "links")
    {
        InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), IID_ILINKMANAGER);
        const int32 count = manager ? manager->CountLinks() : 0;
        out << "links: " << count << "\n";
        for (int32 i = 0; i < count; ++i)
        {
            InterfacePtr<ILink> link(document, manager->GetNthLink(i), IID_ILINK);
            InterfacePtr<ILinkResource> resource(document, link ? link->GetResource() : kInvalidUID,
                                                 IID_ILINKRESOURCE);
            if (!resource)
                continue;
            const auto story = std::find(stories.begin(), stories.end(), link->GetObject());
            const URI uri = resource->GetURI();
            // The handler and the helper below are both chosen by the URI, and either may be
            // absent, which leaves out its lines.
            InterfacePtr<ILinkResourceHandler> handler(Host::QueryLinkResourceHandler(uri));
            const UIDRef resourceRef(document, link->GetResource());
            out << "  link " << i + 1 << ": story "
                << (story == stories.end() ? std::string("?") : std::to_string(story - stories.begin() + 1))
                << ", " << StateName(resource->GetState()) << (link->IsUpToDate() ? ", up to date" : ", out of date")
                << "\n    URI " << UIScenarioCommands::MaskKeptValues(uri.GetURI().GetUTF8String())
                // Stamps are made up by the back end: only whether there is one, and the link's agrees.
                << "\n    stamp " << (resource->GetStamp().IsEmpty() ? "none" : "set")
                << (link->GetStoredStamp() == resource->GetStamp() ? ", the link's the same" : ", the link's another")
                << ", size " << resource->GetSize() << "\n";
            if (handler)
                out << "    short name \"" << handler->GetShortName(resourceRef, uri, kTrue).GetUTF8String()
                    << "\"\n    long name \"" << handler->GetLongName(resourceRef, uri, kTrue).GetUTF8String()
                    << "\"\n";
            // The Links panel's icons of the link's row: the state icon, then the secondary one.
            InterfacePtr<ILinkResourceHelperHandler> helper(Host::QueryLinkResourceHelperHandler(uri));
            if (helper)
            {
                LinkStateIcon icon, secondary;
                helper->GetStateIcon(icon, resourceRef, 0, link.get());
                helper->GetSecondaryStateIcon(secondary, resourceRef, 0, link.get());
                out << "    icons " << icon.iconID << ", " << secondary.iconID << "\n";
            }
        }
        return Outcome::kDone;
    }
    // 0 when no number was given or the word is no number, and no story has number 0, so such
    // lines end in the "no story" error below.
    const int index = words.size() == 3 ? std::atoi(words[2].c_str()) : 0;
    if (words[1] == "blobs" && index >= 1 && static_cast<size_t>(index) <= stories.size())
    {
        InterfacePtr<IKeyedStoryData> data(document, stories[static_cast<size_t>(index - 1)], IID_IKEYEDSTORYDATA);
        const auto* keyed = dynamic_cast<const Host::KeyedStoryDataImpl*>(data.get());
        const std::vector<uint32> keys = keyed ? keyed->Keys() : std::vector<uint32>();
        out << "blobs of story " << index << ": " << keys.size() << "\n";
        for (const uint32 key : keys)
            out << "  " << Host::IDText(key) << ": " << (keyed->GetSize(StoryDataKeyID(key)) > 0 ? "stored" : "empty")
                << "\n";
        return Outcome::kDone;
    }
    if (words[1] == "metadata" && index >= 1 && static_cast<size_t>(index) <= stories.size())
        return (PrintMetadata(document, stories[static_cast<size_t>(index - 1)], index, out), Outcome::kDone);
    // "blobs" and "metadata" with a number out of range fall through to this test too, so all
    // three forms give the same error. With 3 stories, 1 to 3 pass.
    if (index < 1 || static_cast<size_t>(index) > stories.size())
        return (problem = "no story " + (words.size() == 3 ? words[2] : std::string()), Outcome::kFailed);
    InterfacePtr<IStoryContent> content(document, stories[static_cast<size_t>(index - 1)], IID_ISTORYCONTENT);
    const bool locked = document->GetClass(stories[static_cast<size_t>(index - 1)]) == kLockedStoryBoss;
    out << "story " << index << (locked ? " (locked)" : "") << ":\n";
    if (content)
        PrintParagraphs(content->GetParagraphs(), out, "  ");
    InterfacePtr<IFrameList> frames(document, stories[static_cast<size_t>(index - 1)], IID_IFRAMELIST);
    for (int32 i = 0, count = frames ? frames->GetFrameCount() : 0; i < count; ++i)
    {
        InterfacePtr<IFrame> frame(document, frames->GetNthFrameUID(i), IID_IFRAME);
        // Adornments are read from the page item the frame sits on, not from the frame itself.
        InterfacePtr<IAdornmentList> adornments(document, frame ? frame->GetPageItemUID() : kInvalidUID,
                                                IID_IADORNMENTLIST);
        out << "  frame " << i + 1 << " on page item " << (frame ? frame->GetPageItemUID().Get() : 0) << ", adornments:";
        for (const ClassID adornment : adornments ? adornments->GetAdornments() : std::vector<ClassID>())
            out << " " << Host::IDText(adornment.Get());
        out << "\n";
    }
    return Outcome::kDone;
}
} // namespace

UID FrontStory(const std::string& word, Host::Database*& document, std::string& problem)
{
    // document is filled before the story is looked for, so it may be set even when kInvalidUID
    // comes back; only the result tells.
    document = Host::Runtime::Current()->Documents().Front();
    if (!document)
        return (problem = "no document", kInvalidUID);
    const std::vector<UID> stories = StoriesOf(document);
    // atoi gives 0 for a word without leading digits, which the range test refuses. With 3
    // stories, "3" gives index 2 and "4" is refused.
    const int index = std::atoi(word.c_str());
    if (index < 1 || static_cast<size_t>(index) > stories.size())
        return (problem = "no story " + word, kInvalidUID);
    return stories[static_cast<size_t>(index - 1)];
}

// Calls itself for the paragraphs of each table cell, with the indent grown by four blanks per
// level, so nested tables stay readable.
void PrintParagraphs(const std::vector<StoryParagraph>& paragraphs, std::ostream& out, const std::string& indent)
{
    for (const StoryParagraph& paragraph : paragraphs)
    {
        out << indent << "[" << StyleName(paragraph.style) << "]";
        for (const StoryRun& run : paragraph.runs)
            PrintRun(run, out);
        if (paragraph.table)
        {
            const StoryTable& table = *paragraph.table;
            out << " table " << table.rows << "x" << table.columns << "\n";
            // Cells are stored row by row: in a 2x3 table, row 1 and column 2 is entry 1 * 3 + 2 =
            // 5, the last of 6. The vector must hold rows * columns entries. Rows and columns
            // print from 0, unlike story numbers.
            for (int32 row = 0; row < table.rows; ++row)
                for (int32 column = 0; column < table.columns; ++column)
                {
                    out << indent << "  cell " << row << "," << column << ":\n";
                    PrintParagraphs(table.cells[static_cast<size_t>(row * table.columns + column)], out,
                                    indent + "    ");
                }
            // The table heading or the last cell has already ended its line, so the line break
            // below is skipped.
            continue;
        }
        out << "\n";
    }
}

UIScenarioCommands::Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    if (words.empty())
        return Outcome::kNotMine;
    // The word counts tested here are what Place, Type, Lock and Print rely on when they index
    // words. A line with another count is answered with kNotMine, so it goes on to the next
    // command set.
    if (words[0] == "place" && (words.size() == 2 || words.size() == 3))
        return Place(words, out, problem);
    if (words[0] == "type" && words.size() >= 4)
        return Type(words, out, problem);
    if (words[0] == "lock" && words.size() == 2)
        return Lock(words, out, problem);
    // "print story" without a number is accepted, so that Print can answer with its own "no story"
    // error and not leave the line as not understood.
    if (words[0] == "print" && ((words.size() == 2 && (words[1] == "stories" || words[1] == "links" || words[1] == "hyperlinks")) ||
                                ((words.size() == 2 || words.size() == 3) &&
                                 (words[1] == "story" || words[1] == "blobs" || words[1] == "metadata"))))
        return Print(words, out, problem);
    return Outcome::kNotMine;
}

const char* const kHelp = "  place URI [link|nolink]   place the remote document in the front document\n"
                          "  type N POS TEXT           a local edit: TEXT typed at POS of the N-th story\n"
                          "  lock N                    lock the N-th story\n"
                          "  print stories|story N     the front document's stories; one with its formatting\n"
                          "  print blobs N             the keys of the N-th story's keyed data\n"
                          "  print metadata N          the N-th story's metadata and source\n"
                          "  print links               the front document's links, their resources and names\n"
                          "  print hyperlinks          the front document's hyperlinks, sources and destinations\n";
} // namespace StoryScenarioCommands
