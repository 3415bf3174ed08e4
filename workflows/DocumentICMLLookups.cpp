/*
 * Answers the ICML rewriting's questions about one document by asking host interfaces on objects
 * in its database. The constructor fetches the font lookup and one application value once, while
 * the methods that take a UID open the interfaces they need for the length of the call. A missing
 * database, object or interface gives an empty, false or absent answer instead of an error.
 */
#include "workflows/DocumentICMLLookups.h"

#include "IApplication.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IHyperlinkValidity.h"
#include "ILink.h"
#include "ILinkUtils.h"
#include "ILinksOfObject.h"
#include "ISession.h"
#include "ITableModel.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "foundation/HostStrings.h"

namespace
{
// The font lookup's fixed arguments: any style, the host's PostScript-name search, its
// similarity tolerance, any language.
constexpr int32 kAnyStyle = 0;
constexpr int32 kPostScriptNameSearch = 0x40000000;
constexpr double kFontTolerance = 0.7;
constexpr int32 kAnyLanguage = 0;
} // namespace

DocumentICMLLookups::DocumentICMLLookups(IDataBase* database, const IDocument* document)
    : fDataBase(database), fFontLookup(document, UseDefaultIID())
{
    // Without a session or an application fHostValue keeps the 0 it is declared with.
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    if (application)
        fHostValue = application->GetFeatureLevel();
}

std::string DocumentICMLLookups::FindPlatformName(const PMString& postScriptName) const
{
    std::string name;
    if (!fFontLookup)
        return name;
    InterfacePtr<IPMFont> font(fFontLookup->QueryFontByPostScriptName(
        postScriptName, kAnyStyle, kPostScriptNameSearch, kFontTolerance, kAnyLanguage));
    if (!font)
        return name;
    const PMString platformName = font->GetFontName(IPMFont::kPlatformName);
    // A non-zero result from the conversion discards what was already appended, so a caller gets
    // the whole name in UTF-8 or an empty string.
    if (AppendUtf16AsUtf8(name, platformName.Units()) != 0)
        name.clear();
    return name;
}

bool DocumentICMLLookups::IsHyperlink(UID uid) const
{
    // The class test keeps a UID that has no object in this database from reaching the validity
    // check.
    if (!fDataBase || uid == kInvalidUID || fDataBase->GetClass(uid) == kInvalidClass)
        return false;
    Utils<IHyperlinkValidity> validity;
    return validity && validity->IsValidHyperlink(UIDRef(fDataBase, uid));
}

std::optional<double> DocumentICMLLookups::GetTableSize(UID table, bool row, int32 index) const
{
    if (!fDataBase || table == kInvalidUID)
        return std::nullopt;
    InterfacePtr<ITableModel> model(UIDRef(fDataBase, table), UseDefaultIID());
    if (!model)
        return std::nullopt;
    // The index goes to the model unchecked, so the caller must keep it within the table's rows or
    // columns.
    return row ? model->GetRowHeight(index, 1) : model->GetColumnWidth(index, 1);
}

bool DocumentICMLLookups::ResolveHyperlinkLinkFile(UID hyperlink, IDFile& file) const
{
    if (!fDataBase || hyperlink == kInvalidUID)
        return false;
    InterfacePtr<ILinksOfObject> links(UIDRef(fDataBase, hyperlink), UseDefaultIID());
    if (!links)
        return false;
    UIDList list(fDataBase);
    links->GetLinks(&list);
    if (list.IsEmpty())
        return false;
    // With several links on the hyperlink only the first one counts. The returns before this point
    // leave file untouched.
    InterfacePtr<ILink> link(list.GetRef(0), UseDefaultIID());
    Utils<ILinkUtils> linkUtils;
    return link && linkUtils && linkUtils->GetLinkFile(link, &file);
}
