#include "workflows/ArICMLXferBytes.h"

#include <algorithm>
#include <cstring>

#include "FileUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "foundation/HostStrings.h"
#include "foundation/PathSyntax.h"
#include "workflows/DocumentICMLLookups.h"
#include "workflows/ICMLTextHelpers.h"

namespace
{
constexpr uint32 kBlockGranularity = 4096;
constexpr double kDefaultTableSize = 72.0;
constexpr std::string_view kEmptyPlatformName = "$ID/";

std::unique_ptr<ICMLRewriteLookups> LookupsOfDocumentIn(IDataBase* database)
{
    InterfacePtr<IDocument> document(database, database ? database->GetRootUID() : kInvalidUID,
                                     IID_IDOCUMENT);
    return std::make_unique<DocumentICMLLookups>(database, document.get());
}

std::unique_ptr<ICMLRewriteLookups> LookupsOfDocument(const IDocument* document)
{
    return std::make_unique<DocumentICMLLookups>(document ? GetDataBase(document) : nil, document);
}

std::string_view View(XmlByteSpan span)
{
    return std::string_view(span.bytes ? span.bytes : "", span.length);
}
} // namespace

ArICMLXferBytes::ArICMLXferBytes(const UIDRef& objectInDocument)
    : ArICMLXferBytes(LookupsOfDocumentIn(objectInDocument.GetDataBase()))
{
}

ArICMLXferBytes::ArICMLXferBytes(const IDocument* document) : ArICMLXferBytes(LookupsOfDocument(document)) {}

ArICMLXferBytes::ArICMLXferBytes(std::unique_ptr<ICMLRewriteLookups> lookups) : fLookups(std::move(lookups))
{
}

ArICMLXferBytes::~ArICMLXferBytes()
{
    RewriteICML();
}

uint32 ArICMLXferBytes::Write(const void* buffer, uint32 count)
{
    const uint32 written = ArMemoryXferBytes::Write(buffer, count);
    RewriteICML();
    return written;
}

void ArICMLXferBytes::Flush()
{
    RewriteICML();
}

void ArICMLXferBytes::SetEndOfStream()
{
    ArMemoryXferBytes::SetEndOfStream();
    RewriteICML();
}

void ArICMLXferBytes::AdoptBlock(CountedBlock* block)
{
    ArMemoryXferBytes::AdoptBlock(block);
    ResetRewriting();
}

CountedBlock* ArICMLXferBytes::ReleaseBlock()
{
    CountedBlock* block = ArMemoryXferBytes::ReleaseBlock();
    ResetRewriting();
    return block;
}

void ArICMLXferBytes::ResetRewriting()
{
    fTokenizer.Reset();
    fStates.assign(1, kBeforeDocument);
}

std::string_view ArICMLXferBytes::Bytes() const
{
    const CountedBlock* block = GetBlock();
    return block ? std::string_view(reinterpret_cast<const char*>(block->Bytes()), block->length)
                 : std::string_view();
}

void ArICMLXferBytes::RewriteICML()
{
    for (;;)
    {
        // Bytes past the position may be left over from before a seek back: not the export's.
        const std::string_view bytes = Bytes();
        const uint64 length = std::min<uint64>(GetPosition(), bytes.size());
        if (fTokenizer.Next(bytes.data(), length) == kXmlEndOfData)
            return;
        if (fStates.back() != kAfterDocument)
            ApplyTag();
    }
}

void ArICMLXferBytes::Pop()
{
    if (fStates.size() > 1)
        fStates.pop_back();
}

void ArICMLXferBytes::ApplyTag()
{
    const int32 event = fTokenizer.event;
    const XmlByteSpan name = fTokenizer.name;
    const bool start = event == kXmlStartTag;
    const bool end = event == kXmlEndTag;
    const bool empty = event == kXmlInstructionOrEmptyElement;
    switch (fStates.back())
    {
    case kBeforeDocument:
        if (name.Equals("Document"))
            SetTop(kInDocument);
        break;
    case kInDocument:
        if (start && name.Equals("FontFamily"))
            Push(kInFontFamily);
        else if (start && name.Equals("Story"))
            Push(kInStory);
        else if (start && name.Equals("Hyperlink"))
            TakeHyperlink();
        else if (end && name.Equals("Document"))
            SetTop(kAfterDocument);
        break;
    case kInFontFamily:
        if ((start || empty) && name.Equals("Font"))
            FixFontPlatformName();
        else if (end && name.Equals("FontFamily"))
            Pop();
        break;
    case kInStory:
        if (start && name.Equals("ParagraphStyleRange"))
            Push(kInParagraphRange);
        else if (end && name.Equals("Story"))
            Pop();
        break;
    case kInParagraphRange:
        if (start && name.Equals("CharacterStyleRange"))
            Push(kInCharacterRange);
        else if (start && name.Equals("EndnoteRange"))
            Push(kInEndnoteRange);
        else if (end && name.Equals("ParagraphStyleRange"))
            Pop();
        break;
    case kInCharacterRange:
        if (start && name.Equals("Content"))
            Push(kInContent);
        else if (start && name.Equals("Footnote"))
            Push(kInFootnote);
        else if (start && name.Equals("Table"))
        {
            if (fLookups->GetHostValue() == 5)
            {
                fTable = UID(ParseHexSuffix(fTokenizer.GetAttribute("Self")));
                Push(kInTable);
            }
        }
        else if (end && name.Equals("CharacterStyleRange"))
            Pop();
        break;
    case kInEndnoteRange:
        if (start && name.Equals("CharacterStyleRange"))
            Push(kInCharacterRange);
        else if (end && name.Equals("EndnoteRange"))
            Pop();
        break;
    case kInContent:
        if (end && name.Equals("Content"))
            Pop();
        break;
    case kInFootnote:
        if (start && name.Equals("ParagraphStyleRange"))
            Push(kInParagraphRange);
        else if (end && name.Equals("Footnote"))
            Pop();
        break;
    case kInTable:
        if (empty && name.Equals("Row"))
            AddTableSizeAttribute(true, "SingleRowHeight");
        else if (empty && name.Equals("Column"))
            AddTableSizeAttribute(false, "SingleColumnWidth");
        else if (end && name.Equals("Table"))
        {
            fTable = kInvalidUID;
            Pop();
        }
        break;
    case kInHyperlink:
        if (start && name.Equals("Destination"))
        {
            if (fHyperlink != kInvalidUID && fTokenizer.GetAttribute("type").Equals("list"))
                Push(kInListDestination);
        }
        else if (end && name.Equals("Destination"))
            Pop();
        // A hyperlink written without a destination ends here: the machine would otherwise
        // stay inside it, walk no further story and take the next list for this hyperlink's.
        else if (end && name.Equals("Hyperlink"))
            Pop();
        break;
    case kInListDestination:
        // Only a first item that is a string is examined: any other kind ends the list here,
        // so its text is never taken for a path.
        if (start && name.Equals("ListItem") && !fTokenizer.GetAttribute("type").Equals("string"))
            Pop();
        else if (end && name.Equals("ListItem"))
        {
            FixListItemPath();
            Pop();
        }
        break;
    default:
        break;
    }
}

void ArICMLXferBytes::TakeHyperlink()
{
    Push(kInHyperlink);
    const UID uid(ParseHexSuffix(fTokenizer.GetAttribute("Self")));
    fHyperlink = fLookups->IsHyperlink(uid) ? uid : kInvalidUID;
}

void ArICMLXferBytes::FixFontPlatformName()
{
    if (!fLookups->HasFontLookup())
        return;
    const XmlByteSpan platformName = fTokenizer.GetAttribute("PlatformName");
    if (View(platformName) != kEmptyPlatformName)
        return;
    const XmlByteSpan postScriptName = fTokenizer.GetAttribute("PostScriptName");
    if (postScriptName.length == 0)
        return;
    std::string found = fLookups->FindPlatformName(PMStringFromUtf8(View(postScriptName)));
    if (found.empty())
        return;
    EscapeXMLText(found, kEscapeAttributeValue);
    const uint64 offset = static_cast<uint64>(platformName.bytes - Bytes().data());
    (void)ReplaceRange(offset, kEmptyPlatformName.size(), found.data(), found.size());
}

void ArICMLXferBytes::AddTableSizeAttribute(bool row, XmlByteSpan attributeName)
{
    if (fTokenizer.IndexOfAttribute(attributeName) >= 0)
        return;
    const int32 index = static_cast<int32>(ParseDecimalSuffix(fTokenizer.GetAttribute("Self")));
    const double size = fLookups->GetTableSize(fTable, row, index).value_or(kDefaultTableSize);
    // A table's rows (and its columns) mostly share one size: formatting it again would cost
    // more than the rest of the tag's rewriting.
    FormattedSize& last = fLastSizes[row ? 0 : 1];
    if (last.text.empty() || std::memcmp(&size, &last.value, sizeof size) != 0)
    {
        PMString number;
        number.AppendNumber(size, 7, kTrue, kTrue);
        last.text.clear();
        if (AppendUtf16AsUtf8(last.text, number.Units()) != 0)
        {
            last.text.clear();
            return;
        }
        last.value = size;
    }
    std::string attribute = " ";
    attribute.append(View(attributeName));
    attribute += "=\"";
    attribute += last.text;
    attribute += "\" ";
    // Just before the "/>" that closes an empty element, the '>' of a start tag.
    const uint64 before = fTokenizer.event == kXmlStartTag ? 1 : 2;
    const uint64 tagEnd = fTokenizer.nextPosition;
    if (tagEnd < before)
        return;
    (void)ReplaceRange(tagEnd - before, 0, attribute.data(), attribute.size());
}

void ArICMLXferBytes::FixListItemPath()
{
    const uint64 textStart = fTokenizer.contentStart;
    const uint64 textEnd = fTokenizer.tagStart;
    if (textEnd < textStart)
        return;
    const std::string_view text = Bytes().substr(textStart, textEnd - textStart);
    const PMString path = PMStringFromUtf8(text);
    if (!IsRelativePathView(path.Units()))
        return;
    IDFile file;
    if (!fLookups->ResolveHyperlinkLinkFile(fHyperlink, file))
        return;
    std::string fullPath;
    if (AppendUtf16AsUtf8(fullPath, FileUtils::IDFileToPMString(file).Units()) != 0)
        return;
    EscapeXMLText(fullPath, kEscapeElementText);
    (void)ReplaceRange(textStart, textEnd - textStart, fullPath.data(), fullPath.size());
}

bool ArICMLXferBytes::ReplaceRange(uint64 offset, uint64 removed, const void* bytes, uint64 inserted)
{
    const uint64 length = Bytes().size();
    if (offset + removed > length || offset + removed < offset)
    {
        offset = std::min(offset, length);
        removed = length - offset;
    }
    const uint64 newLength = length - removed + inserted;
    CountedBlock** slot = BlockSlot();
    if (newLength > length && !ResizeCountedBlock(slot, newLength, kBlockGranularity))
    {
        SetState(kFailed);
        return false;
    }
    if (*slot == nullptr)
        return true; // nothing was there and nothing goes in
    uint8* data = (*slot)->Bytes();
    const uint64 tail = length - offset - removed;
    std::memmove(data + offset + inserted, data + offset + removed, static_cast<size_t>(tail));
    if (newLength < length)
        (void)ResizeCountedBlock(slot, newLength, kBlockGranularity);
    if (bytes && inserted > 0)
        std::memcpy(data + offset, bytes, static_cast<size_t>(inserted));
    const uint64 position = GetPosition();
    if (position >= offset + removed)
        SetPosition(position - removed + inserted);
    else if (position > offset)
        SetPosition(offset);
    fTokenizer.AdjustAfterEdit(offset, removed, inserted);
    return true;
}
