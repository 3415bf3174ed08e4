/*
 * Gathers the names and colours that a merge shows for its three parties. BuildMergeParameters
 * picks a colour index for each one, from the user preferences, the document's user list or a free
 * UI colour, and ColorToScriptText turns the colour at that index into text. Names are filled in
 * before the colour list is tested, so they survive when it is missing.
 */
#include "workflows/MergeUsers.h"

#include "HostMergeUserIDs.h"
#include "IDocument.h"
#include "IDocumentUserList.h"
#include "IScriptDataConverter.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "ISession.h"
#include "IUIColorList.h"
#include "IUserPreferences.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace
{
// Packs four characters into one number, first character highest: "iRed" becomes 0x69526564. The
// array size of 5 counts the closing zero, so a literal of another length does not compile.
constexpr uint32 Code(const char (&text)[5])
{
    return (static_cast<uint32>(text[0]) << 24) | (static_cast<uint32>(text[1]) << 16) |
           (static_cast<uint32>(text[2]) << 8) | static_cast<uint32>(text[3]);
}

std::string Utf8(const WideString& text)
{
    return text.GetUTF8String();
}

int32 RemoteColorIndex(const IDocumentUserList* users, const IUIColorList* colors, const WideString& name)
{
    const int32 known = users ? users->FindUserColorIndex(name) : -1;
    if (known >= 0)
        return known;
    const int32 count = colors->CountColors();
    int32 index = 0;
    // The last colour is left out of the search because it is the fallback: with three colours,
    // indexes 0 and 1 are tried and 2 is returned when neither fits.
    for (; index < count - 1; ++index)
    {
        double red = 0, green = 0, blue = 0;
        colors->GetColorRGB(index, red, green, blue);
        // Weights the channels by perceived brightness. On a 0 to 1 scale pure green gives 0.59
        // and passes, while pure blue gives 0.11 and is too dark.
        const double luminance = 0.3 * red + 0.59 * green + 0.11 * blue;
        if (luminance >= 0.25 && luminance < 0.99 && IsUserColorFree(users, index))
            return index;
    }
    return count > 1 ? count - 1 : 0;
}

int32 ConflictColorIndex(const IDocumentUserList* users, const IUIColorList* colors, const WideString& name)
{
    int32 index = users ? users->FindUserColorIndex(name) : -1;
    if (index >= 0)
        return index;
    // Red is listed again at the end so that, when no candidate is free, the loop runs out with
    // red's index in hand. A colour that is not found has a negative index, counts as not free and
    // is passed over.
    for (const uint32 code : {Code("iRed"), Code("iBrd"), Code("iOrn"), Code("iGrn"), Code("iRed")})
    {
        index = colors->FindColor(code);
        if (IsUserColorFree(users, index))
            break;
    }
    return index;
}
} // namespace

bool IsUserColorFree(const IDocumentUserList* users, int32 colorIndex)
{
    // A null list starts the loop at -1, so it is skipped and the sign of the index alone decides.
    for (int32 n = users ? users->CountUsers() - 1 : -1; n >= 0; --n)
        if (users->GetNthUserColorIndex(n) == colorIndex)
            return false;
    return colorIndex >= 0;
}

std::string ColorToScriptText(const ScriptData& color)
{
    Utils<IScriptUtils> scripting;
    InterfacePtr<IScriptManager> manager(scripting ? scripting->QueryScriptManager(kValueScriptManagerBoss) : nil);
    InterfacePtr<IScriptRequestHandler> handler(manager ? manager->QueryRequestHandler() : nil);
    // A handler can exist only if scripting did, so testing the handler is enough before scripting
    // is used again.
    InterfacePtr<IScriptDataConverter> converter(handler ? scripting->QueryDataConverter(handler->GetEngineContext())
                                                         : nil);
    return converter ? Utf8(converter->ToScriptText(color, IScriptDataConverter::kQuoteTexts)) : std::string();
}

MergeUsers BuildMergeParameters(IDocument* document, const WideString& remoteName)
{
    MergeUsers users;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IUserPreferences> local(session, IID_IUSERPREFERENCES);
    InterfacePtr<IUIColorList> colors(session, IID_IUICOLORLIST);
    InterfacePtr<IDocumentUserList> known(document, IID_IDOCUMENTUSERLIST);
    users.remoteName = Utf8(remoteName);
    if (local)
        users.localName = local->GetUserName().GetUTF8String();
    if (!colors)
        return users;
    if (local)
        users.localColor = ColorToScriptText(colors->GetColorScriptData(local->GetUserColorIndex()));
    users.remoteColor = ColorToScriptText(colors->GetColorScriptData(RemoteColorIndex(known.get(), colors.get(),
                                                                                      remoteName)));
    users.conflictColor = ColorToScriptText(colors->GetColorScriptData(
        ConflictColorIndex(known.get(), colors.get(), WideString(users.conflictName.c_str()))));
    return users;
}
