#pragma once
#include <string>
#include <vector>

#include "HostTypes.h"
#include "WideString.h"

namespace Host
{
// The hyperlinks an ICML document carries, as its reader finds them, before they become
// objects of a document. A run's hyperlinkSource holds, until then, 1 + the index of its source
// here.
struct ImportedHyperlinkSource
{
    std::string self;
    WideString name;
};

struct ImportedHyperlinkDestination
{
    std::string self;
    WideString name;
    int32 kind = 0;     // IHyperlinkDestination::Kind
    WideString text;    // the URL; for an anchor its name
    bool hidden = false;
    int32 position = 0; // an anchor's offset in the story's text
};

struct ImportedHyperlink
{
    WideString name;
    int32 source = -1;      // index into sources, -1 for none
    int32 destination = -1; // index into destinations, -1 for none
};

struct ImportedHyperlinks
{
    std::vector<ImportedHyperlinkSource> sources;
    std::vector<ImportedHyperlinkDestination> destinations;
    std::vector<ImportedHyperlink> hyperlinks;
};
} // namespace Host
