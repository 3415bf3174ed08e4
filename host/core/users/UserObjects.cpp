/*
 * Supplies the current user's name and colour, a fixed table of UI colours, and a list in each
 * document that maps user names to indices in that table. NoteChangeUsers fills the list from the
 * runs of imported paragraphs, matching each run's colour text against the table through the
 * script converter. ReadWrite stores the indices themselves, so the order of the table is part of
 * the meaning of saved documents. RegisterHostUserObjects puts these implementations on the
 * session and document classes and defines classes for the script objects.
 */
#include "users/UserObjects.h"

#include <algorithm>

#include "HostMergeUserIDs.h"
#include "HostRuntime.h"
#include "IDataBase.h"
#include "IPMStream.h"
#include "IScriptDataConverter.h"
#include "IStoryContent.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "objects/ObjectModel.h"
#include "scripting/ScriptDataConverterImpl.h"
#include "scripting/ScriptObjects.h"
#include "text/StoryContentImpl.h"

namespace Host
{
namespace
{
// Packs four characters into one number, the first in the highest byte: "iRed" becomes 0x69526564.
// The array size of 5 counts the closing NUL, so a literal of another length does not compile.
constexpr uint32 Code(const char (&text)[5])
{
    return (static_cast<uint32>(text[0]) << 24) | (static_cast<uint32>(text[1]) << 16) |
           (static_cast<uint32>(text[2]) << 8) | static_cast<uint32>(text[3]);
}

// The components stay whole numbers because script data carries them unchanged; GetColorRGB scales
// them to the range 0 to 1.
struct UIColor
{
    uint32 code;
    int red, green, blue; // 0-255
};

// The host's UI colours in their order.
const UIColor kUIColors[] = {
    {Code("iLbl"), 79, 153, 255},  {Code("iRed"), 255, 0, 0},     {Code("iGrn"), 79, 255, 79},
    {Code("iBlu"), 0, 0, 255},     {Code("iYel"), 255, 255, 79},  {Code("iMag"), 255, 79, 255},
    {Code("iCya"), 0, 255, 255},   {Code("iGry"), 128, 128, 128}, {Code("iBlk"), 0, 0, 0},
    {Code("iOrn"), 255, 102, 0},   {Code("iDgr"), 0, 84, 0},      {Code("iTea"), 0, 153, 153},
    {Code("iTan"), 204, 153, 102}, {Code("iBrn"), 153, 51, 0},    {Code("iVlt"), 153, 51, 255},
    {Code("iGld"), 255, 153, 0},   {Code("iDbl"), 0, 0, 135},     {Code("iPnk"), 255, 153, 204},
    {Code("iLav"), 153, 153, 255}, {Code("iBrd"), 153, 0, 0},     {Code("iOlv"), 102, 102, 0},
    {Code("iPch"), 255, 153, 153}, {Code("iBur"), 153, 0, 51},    {Code("iGgr"), 153, 204, 0},
    {Code("iOch"), 153, 102, 0},   {Code("iPur"), 102, 0, 102},   {Code("iLgr"), 186, 186, 186},
    {Code("iWht"), 255, 255, 255},
};
// Follows the table, which has 28 rows, so valid indices run from 0 to 27. Inserting or moving a
// row would change the colour that a stored index refers to.
constexpr int32 kUIColorCount = static_cast<int32>(sizeof kUIColors / sizeof kUIColors[0]);

bool InRange(int32 index)
{
    return index >= 0 && index < kUIColorCount;
}

// The document's user list takes the persistent form of registration because its data is saved
// through ReadWrite; the others have nothing to store.
const ImplementationRegistration kUserImplementations[] = {
    MakeImplementationRegistration<UserPreferencesImpl>(kUserPreferencesImpl),
    MakeImplementationRegistration<UIColorListImpl>(kUIColorListImpl),
    MakePersistentImplementationRegistration<DocumentUserListImpl>(kDocumentUserListImpl),
    MakeImplementationRegistration<ScriptRequestHandlerImpl>(kScriptRequestHandlerImpl),
    MakeImplementationRegistration<ScriptDataConverterImpl>(kScriptDataConverterImpl),
};
} // namespace

PMString UserPreferencesImpl::GetUserName() const
{
    return Runtime::Current()->Options().userName;
}

int32 UserPreferencesImpl::GetUserColorIndex() const
{
    return Runtime::Current()->Options().userColorIndex;
}

int32 UIColorListImpl::CountColors() const
{
    return kUIColorCount;
}

bool16 UIColorListImpl::GetColorRGB(int32 index, double& red, double& green, double& blue) const
{
    // Cleared before the range check, so a bad index leaves the caller with zeros as well as
    // kFalse.
    red = green = blue = 0;
    if (!InRange(index))
        return kFalse;
    const UIColor& color = kUIColors[index];
    // Index 9, for example, holds 255, 102, 0 and gives 1.0, 0.4 and 0.0.
    red = color.red / 255.0;
    green = color.green / 255.0;
    blue = color.blue / 255.0;
    return kTrue;
}

// Gives a list of red, green and blue as integers, or empty data for a bad index. NoteChangeUsers
// compares the script text of this list, so a change to its shape or order would stop colours from
// matching.
ScriptData UIColorListImpl::GetColorScriptData(int32 index) const
{
    ScriptData data;
    if (!InRange(index))
        return data;
    std::vector<ScriptData> parts(3);
    parts[0].SetInt32(kUIColors[index].red);
    parts[1].SetInt32(kUIColors[index].green);
    parts[2].SetInt32(kUIColors[index].blue);
    data.SetList(parts);
    return data;
}

int32 UIColorListImpl::FindColor(uint32 code) const
{
    for (int32 i = 0; i < kUIColorCount; ++i)
        if (kUIColors[i].code == code)
            return i;
    return -1;
}

// Returns the user's colour index, not the position in the list. Callers take -1 to mean that the
// name is unknown.
int32 DocumentUserListImpl::FindUserColorIndex(const WideString& name) const
{
    for (const auto& user : fUsers)
        if (user.first == name)
            return user.second;
    return -1;
}

int32 DocumentUserListImpl::GetNthUserColorIndex(int32 n) const
{
    // The test for a negative n comes first, because the cast to size_t would turn it into a huge
    // number.
    return n >= 0 && static_cast<size_t>(n) < fUsers.size() ? fUsers[static_cast<size_t>(n)].second : -1;
}

void DocumentUserListImpl::AddUser(const WideString& name, int32 colorIndex)
{
    // A known or empty name returns before PreDirty, so the document is not marked as changed for
    // nothing.
    if (FindUserColorIndex(name) >= 0 || name.NumUTF16TextChars() == 0)
        return;
    // Must come before the change, so that the object is marked while it still has its old state.
    PreDirty();
    fUsers.emplace_back(name, colorIndex);
}

// One path serves both directions: the Xfer calls write the values when saving and overwrite them
// when loading. The stored order is the count, then a name and a colour index for each user, and
// it must stay the same for saved data to remain readable.
void DocumentUserListImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // More users than this come only from damaged data.
    constexpr int32 kMaxUsers = 1 << 16;
    int32 count = static_cast<int32>(fUsers.size());
    stream->XferInt32(count);
    // Checked before the count is used as a size, so a bad value cannot cause a huge allocation.
    // The current list stays as it was.
    if (stream->IsReading() && (count < 0 || count > kMaxUsers))
        return;
    // Works on a copy, so that a read that fails halfway does not leave fUsers partly filled.
    std::vector<std::pair<WideString, int32>> users = fUsers;
    if (stream->IsReading())
        users.assign(static_cast<size_t>(count), {});
    for (auto& user : users)
    {
        user.first.ReadWrite(stream);
        stream->XferInt32(user.second);
    }
    // The new list replaces the old one only if the stream is still good after the last user.
    if (stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood)
        fUsers = std::move(users);
}

void NoteChangeUsers(IDataBase* document, const std::vector<StoryParagraph>& paragraphs)
{
    InterfacePtr<IDocumentUserList> list(document, document ? document->GetRootUID() : kInvalidUID,
                                         IID_IDOCUMENTUSERLIST);
    // AddUser belongs to the implementation class, so the interface pointer is cast down. A
    // missing list gives null here as well.
    auto* users = dynamic_cast<DocumentUserListImpl*>(list.get());
    if (!users)
        return;
    // Both helpers live on the stack without an object behind them; they serve only to turn table
    // colours into script text.
    ScriptDataConverterImpl converter(nullptr);
    UIColorListImpl colors(nullptr);
    WalkRuns(paragraphs, [&](const StoryRun* run, int32) {
        // Users added earlier in this walk count as known too, so the first run with a given name
        // decides that user's colour.
        if (!run || run->changeUser.NumUTF16TextChars() == 0 || users->FindUserColorIndex(run->changeUser) >= 0)
            return;
        int32 index = -1;
        // Looks for the table colour whose script text equals the run's. The loop ends at the
        // first match because index is then no longer negative.
        for (int32 i = 0; i < kUIColorCount && index < 0; ++i)
            if (converter.ToScriptText(colors.GetColorScriptData(i), IScriptDataConverter::kQuoteTexts) ==
                run->changeColor)
                index = i;
        // Runs only when no colour matched. If the document's users hold colours 0 and 1, the
        // first free index is 2.
        for (int32 i = 0; i < kUIColorCount && index < 0; ++i)
        {
            bool taken = false;
            for (int32 n = 0; n < users->CountUsers(); ++n)
                taken = taken || users->GetNthUserColorIndex(n) == i;
            if (!taken)
                index = i;
        }
        // With all 28 colours taken, index is still -1 and the user shares the last colour, 27.
        users->AddUser(run->changeUser, index < 0 ? kUIColorCount - 1 : index);
    });
}

void RegisterHostUserObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kUserImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    model.AddInterfaces(kSessionBoss, kHostPluginID,
                        {{IID_IUSERPREFERENCES, kUserPreferencesImpl, kHostPluginID},
                         {IID_IUICOLORLIST, kUIColorListImpl, kHostPluginID}},
                        nullptr);
    // The list goes on the document class because NoteChangeUsers looks for it on the object at
    // the database's root UID.
    model.AddInterfaces(kDocBoss, kHostPluginID, {{IID_IDOCUMENTUSERLIST, kDocumentUserListImpl, kHostPluginID}},
                        nullptr);
    // The script interfaces get classes of their own, one interface each, instead of joining the
    // session or the document.
    const ClassDefinition classes[] = {
        {kValueScriptManagerBoss,
         kInvalidClass,
         kHostPluginID,
         "kValueScriptManagerBoss",
         {{IID_ISCRIPTMANAGER, kScriptManagerImpl, kHostPluginID}}},
        {kScriptRequestHandlerBoss,
         kInvalidClass,
         kHostPluginID,
         "kScriptRequestHandlerBoss",
         {{IID_ISCRIPTREQUESTHANDLER, kScriptRequestHandlerImpl, kHostPluginID}}},
        {kScriptDataConverterBoss,
         kInvalidClass,
         kHostPluginID,
         "kScriptDataConverterBoss",
         {{IID_ISCRIPTDATACONVERTER, kScriptDataConverterImpl, kHostPluginID}}},
    };
    for (const ClassDefinition& definition : classes)
        model.DefineClass(definition, nullptr);
}
} // namespace Host
