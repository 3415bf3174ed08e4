#pragma once
#include <optional>
#include <string>

#include "HostTypes.h"
#include "IDFile.h"
#include "IDType.h"
#include "PMString.h"

// What the rewriting of exported ICML asks of the document the ICML comes from. The stream
// takes it at construction and asks it while the export writes; a test hands in its own.
class ICMLRewriteLookups
{
public:
    virtual ~ICMLRewriteLookups() = default;

    // What the application answered at its slot 6 when the stream was made (0 without one);
    // tables are rewritten only when it is 5.
    virtual int16 GetHostValue() const = 0;
    // False when the document has no font lookup: fonts are then left alone.
    virtual bool HasFontLookup() const = 0;
    // The platform name, in UTF-8, of the document's font with that PostScript name; empty
    // when there is no such font or it has no platform name.
    virtual std::string FindPlatformName(const PMString& postScriptName) const = 0;
    // True when the UID is an object of the document that is a live hyperlink.
    virtual bool IsHyperlink(UID uid) const = 0;
    // The row's height (row true) or the column's width of the table, in points; nothing
    // when the UID is no table.
    virtual std::optional<double> GetTableSize(UID table, bool row, int32 index) const = 0;
    // The file the hyperlink's first link points to; false when it has no link or the link no
    // local file.
    virtual bool ResolveHyperlinkLinkFile(UID hyperlink, IDFile& file) const = 0;
};
