/*
 * Builds the metadata object of a placed story and records where the story came from.
 * CreateStoryMetadataObject first checks that the story can hold such an object and has none yet,
 * then has NewMetadataObject create and fill one in the story's database, and last runs a second
 * command for the remote path. Both commands run with their results dropped, so a failure in one
 * does not stop what follows.
 */
#include "workflows/StoryMetadataObject.h"

#include "CmdUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IMetadataCmdData.h"
#include "IObjectModel.h"
#include "IStoryLinkObject.h"
#include "IStoryMetadataRef.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "remote/VTRemoteAsset.h"

namespace
{
PMString PMStringOf(const WideString& text)
{
    // Names and paths are data, so they are marked untranslatable to keep them out of the string
    // table lookup.
    PMString out(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
    out.SetTranslatable(kFalse);
    return out;
}

// The new object filled by the host's command 75266; its UID, or 0 when it could not be made.
UID NewMetadataObject(IDataBase* database, const VTRemoteAsset& version)
{
    IObjectModel* objects = GetObjectModelInstance();
    InterfacePtr<IPMUnknown> object(
        objects ? objects->CreateObjectInDataBase(database, kMetadataObjectBoss, IID_IMETADATAOBJECT) : nil);
    if (!object)
        return kInvalidUID;
    const UID uid = ::GetUID(object.get());
    MetadataFields fields;
    std::vector<PMString> creators;
    for (const VTRemoteAsset::Person& person : version.createdBy)
        creators.push_back(PMStringOf(person.first));
    fields.authors = creators;
    fields.created = MetadataDateOf(version.created);
    fields.creatorTool = PMStringOf(version.provider);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetMetadataCmdBoss));
    InterfacePtr<IMetadataCmdData> data(command, UseDefaultIID());
    if (command && data)
    {
        data->Set(UIDRef(database, uid), fields);
        static_cast<void>(CmdUtils::ProcessCommand(command.get()));
    }
    // The UID is returned even when the command could not be made, so the story still gets its
    // object, then without these fields.
    return uid;
}

void RecordRemoteSource(const UIDRef& story, const std::string& resourcePath)
{
    // Just one slash goes: "/docs/a" becomes "docs/a", while "//a" becomes "/a".
    const std::string path = !resourcePath.empty() && resourcePath[0] == '/' ? resourcePath.substr(1) : resourcePath;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetStorySourceCmdBoss));
    InterfacePtr<IStringData> pathData(command, UseDefaultIID());
    InterfacePtr<IBoolData> localFile(command, UseDefaultIID());
    if (!command || !pathData || !localFile)
        return;
    command->SetItemList(UIDList(story));
    PMString text;
    text.SetUTF8(path.data(), path.size());
    text.SetTranslatable(kFalse);
    pathData->Set(text);
    localFile->Set(kFalse);
    static_cast<void>(CmdUtils::ProcessCommand(command.get()));
}
} // namespace

MetadataDate MetadataDateOf(TimeTicks ticks)
{
    MetadataDate date;
    date.hasDate = 1;
    date.hasTime = 1;
    const TimeTicks days = ticks / kTicksPerDay;
    // The range test stands before the cast, so a day count too large for int32 never reaches the
    // calendar. The early return builds a fresh value, dropping whatever the failed conversion
    // wrote.
    if (ticks == kNoTime || days > static_cast<TimeTicks>(INT32_MAX) ||
        !DateFromDayNumber(static_cast<int32>(days), &date.year, &date.month, &date.day))
        return MetadataDate{0, 0, 0, 0, 0, 0, 1, 1};
    // The rest of the day in whole seconds, fractions cut off: 3725 gives hour 1, minute 62 % 60 =
    // 2 and second 5.
    const int64 seconds = static_cast<int64>((ticks % kTicksPerDay) / kTicksPerSecond);
    date.hour = static_cast<int32>(seconds / 3600);
    date.minute = static_cast<int32>(seconds / 60 % 60);
    date.second = static_cast<int32>(seconds % 60);
    return date;
}

void CreateStoryMetadataObject(const UIDRef& story, const VTRemoteAsset& version)
{
    InterfacePtr<IStoryLinkObject> linkObject(story, UseDefaultIID());
    InterfacePtr<IStoryMetadataRef> metadata(story, UseDefaultIID());
    if (!linkObject || !metadata || metadata->GetMetadataObject() != kInvalidUID)
        return;
    const UID object = NewMetadataObject(story.GetDataBase(), version);
    if (object != kInvalidUID)
        metadata->SetMetadataObject(object);
    // The source is recorded even when no object could be made.
    RecordRemoteSource(story, version.resourcePath);
}
