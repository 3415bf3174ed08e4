#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "UIDRef.h"
#include "workflows/ArMemoryXferBytes.h"
#include "workflows/ICMLRewriteLookups.h"
#include "workflows/XmlTokenizer.h"

class IDocument;

// The bytes the host's ICML export writes into, completed as they arrive so that the ICML is
// whole without the host: empty platform names of fonts get the host's name for the font,
// rows and columns of tables get their sizes, and a hyperlink destination that is a list gets
// the full path of its linked file in place of a relative one. Every write, flush, end of
// stream and the destructor rewrite the complete tags written so far, each exactly once
// however the writer splits its output. Only these bytes are edited, never the document.
class ArICMLXferBytes : public ArMemoryXferBytes
{
public:
    // The document is the root of the object's database; without one nothing is looked up.
    explicit ArICMLXferBytes(const UIDRef& objectInDocument);
    // The object is taken as the document itself (nil: nothing is looked up).
    explicit ArICMLXferBytes(const IDocument* document);
    // With the caller's answers (never nil).
    explicit ArICMLXferBytes(std::unique_ptr<ICMLRewriteLookups> lookups);
    ~ArICMLXferBytes() override;

    // The base's count; a rewrite pass follows.
    uint32 Write(const void* buffer, uint32 count) override;
    void Flush() override;
    void SetEndOfStream() override;
    // Both start the rewriting over at the beginning of the (new) data.
    void AdoptBlock(CountedBlock* block) override;
    [[nodiscard]] CountedBlock* ReleaseBlock() override;

    // Walks the complete tags before the position that the last pass left, editing in place.
    void RewriteICML();

protected:
    // Replaces removed bytes at the offset (capped at the length) by inserted ones (none for a
    // nil pointer), moving the position and the tokenizer with them. False, with nothing
    // changed and the state failed, when the block cannot grow.
    bool ReplaceRange(uint64 offset, uint64 removed, const void* bytes, uint64 inserted);

private:
    enum ElementState : int16
    {
        kBeforeDocument = 0,
        kInDocument = 1,
        kInFontFamily = 2,
        kInStory = 3,
        kInParagraphRange = 4,
        kInCharacterRange = 5,
        kInEndnoteRange = 6,
        kInContent = 7,
        kInFootnote = 8,
        kInTable = 9,
        kInHyperlink = 11,
        kInListDestination = 12,
        kAfterDocument = 13,
    };

    void ApplyTag();
    void Push(int16 state) { fStates.push_back(state); }
    void Pop();
    void SetTop(int16 state) { fStates.back() = state; }
    void ResetRewriting();

    void FixFontPlatformName();
    void AddTableSizeAttribute(bool row, XmlByteSpan attributeName);
    void FixListItemPath();
    void TakeHyperlink();
    // Bytes of the block, to the length.
    std::string_view Bytes() const;

    std::unique_ptr<ICMLRewriteLookups> fLookups;
    std::vector<int16> fStates{kBeforeDocument};
    UID fHyperlink = kInvalidUID;
    UID fTable = kInvalidUID;
    struct FormattedSize
    {
        double value = 0;
        std::string text; // empty: none yet
    };
    FormattedSize fLastSizes[2]; // rows, columns
    XmlTokenizer fTokenizer;
};
