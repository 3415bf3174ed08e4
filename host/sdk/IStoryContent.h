#pragma once
#include <memory>
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "WideString.h"

// The formatted text of a story, as the host's ICML import leaves it: paragraphs with their
// paragraph style, runs with their character attributes, tables in paragraphs of their own,
// hyperlink sources with their URL and tracked insertions with their user. The plain text of
// the story's text model (514) is this text with U+000D after every paragraph but the last.
struct StoryRun
{
    WideString text;       // line breaks inside a paragraph are U+2028
    WideString font;       // empty: not set
    WideString fontStyle;  // "Bold", "Italic", "Bold Italic" or empty
    double pointSize = 0;  // 0: not set
    WideString hyperlink;  // the URL of the hyperlink source it sits in, or empty
    WideString changeUser; // a tracked insertion's user, or empty
    WideString changeColor;
    // The hyperlink source (79108) whose text this is, beside the URL above; 0 for none. Edits
    // inside the run keep it, so a source's range is the text of the runs that carry it.
    UID hyperlinkSource = kInvalidUID;
};

struct StoryTable;

struct StoryParagraph
{
    WideString style; // the ICML paragraph style name
    std::vector<StoryRun> runs;
    std::shared_ptr<const StoryTable> table; // a paragraph holding a table holds nothing else
};

struct StoryTable
{
    int32 rows = 0;
    int32 columns = 0;
    std::vector<std::vector<StoryParagraph>> cells; // rows * columns, row by row
};

class IStoryContent : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYCONTENT;

    virtual const std::vector<StoryParagraph>& GetParagraphs() const = 0; // 3
    // Replaces the whole content and the text model's text (one text edit).
    virtual void SetParagraphs(std::vector<StoryParagraph> paragraphs) = 0; // 4
};
