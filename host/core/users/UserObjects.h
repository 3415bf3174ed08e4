#pragma once
#include <utility>
#include <vector>

#include "CPMUnknown.h"
#include "IDocumentUserList.h"
#include "IStoryContent.h"
#include "IUIColorList.h"
#include "IUserPreferences.h"

class IDataBase;
class IPMStream;

namespace Host
{
class ObjectModel;

// kUserPreferencesImpl (on the session): the runtime options' user.
class UserPreferencesImpl final : public CPMUnknown<IUserPreferences>
{
public:
    explicit UserPreferencesImpl(IPMUnknown* boss) : CPMUnknown<IUserPreferences>(boss) {}

    PMString GetUserName() const override;
    int32 GetUserColorIndex() const override;
};

// kUIColorListImpl (on the session): the host's fixed list of UI colours.
class UIColorListImpl final : public CPMUnknown<IUIColorList>
{
public:
    explicit UIColorListImpl(IPMUnknown* boss) : CPMUnknown<IUIColorList>(boss) {}

    int32 CountColors() const override;
    bool16 GetColorRGB(int32 index, double& red, double& green, double& blue) const override;
    ScriptData GetColorScriptData(int32 index) const override;
    int32 FindColor(uint32 code) const override;
};

// kDocumentUserListImpl (on the document). Persistent: the users' names and colour indices.
class DocumentUserListImpl final : public CPMUnknown<IDocumentUserList>
{
public:
    explicit DocumentUserListImpl(IPMUnknown* boss) : CPMUnknown<IDocumentUserList>(boss) {}

    int32 FindUserColorIndex(const WideString& name) const override;
    int32 GetNthUserColorIndex(int32 n) const override;
    int32 CountUsers() const override { return static_cast<int32>(fUsers.size()); }

    // A user not known yet joins with the colour index; a known one keeps its own.
    void AddUser(const WideString& name, int32 colorIndex);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    std::vector<std::pair<WideString, int32>> fUsers;
};

// The document learns the users of an import's tracked changes: each new one with the UI colour
// whose script text is its change colour, else the first colour no user of the document has
// (the last colour when all are taken).
void NoteChangeUsers(IDataBase* document, const std::vector<StoryParagraph>& paragraphs);

// The users' and colours' implementations, on the session and on documents, and the script
// request handler and value converter.
void RegisterHostUserObjects(ObjectModel& model);
} // namespace Host
