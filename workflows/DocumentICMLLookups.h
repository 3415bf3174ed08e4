#pragma once
#include "IFontLookup.h"
#include "InterfacePtr.h"
#include "workflows/ICMLRewriteLookups.h"

class IDataBase;
class IDocument;

// The rewriting's questions answered by a document of the host: its font lookup (15873, held
// for the life of the object), its tables (46622), its hyperlinks (79146) and their links
// (35906, 35917), and the application's slot 6 value as it was at construction.
class DocumentICMLLookups final : public ICMLRewriteLookups
{
public:
    // The document may be nil (nothing is then found); the database is the document's.
    DocumentICMLLookups(IDataBase* database, const IDocument* document);

    int16 GetHostValue() const override { return fHostValue; }
    bool HasFontLookup() const override { return fFontLookup != nil; }
    std::string FindPlatformName(const PMString& postScriptName) const override;
    bool IsHyperlink(UID uid) const override;
    std::optional<double> GetTableSize(UID table, bool row, int32 index) const override;
    bool ResolveHyperlinkLinkFile(UID hyperlink, IDFile& file) const override;

private:
    IDataBase* fDataBase;
    InterfacePtr<IFontLookup> fFontLookup;
    int16 fHostValue = 0;
};
