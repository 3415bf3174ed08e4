/*
 * Implements the hyperlink utilities, the validity check and the two commands that rename and
 * delete destinations. The utilities only build commands, with the destinations as item list; the
 * changes happen in Do when the caller processes them. Both commands check everything before the
 * first change and report failure through the global error code, so a refused command leaves the
 * document as it was.
 */
#include "hyperlinks/HyperlinkUtilsImpl.h"

#include <algorithm>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "IStoryContent.h"
#include "ITextModel.h"
#include "IWideStringData.h"
#include "InterfacePtr.h"
#include "hyperlinks/HyperlinkObjects.h"
#include "hyperlinks/HyperlinkTableImpl.h"
#include "hyperlinks/StoryHyperlinks.h"
#include "text/StoryContentImpl.h"

namespace Host
{
int32 HyperlinkUtilsImpl::CleanUpHyperlinks(IDataBase* database, bool16 hiddenDestinationsToo)
{
    // The qualifier is needed because the unqualified name would find this member instead of the
    // free function.
    return database ? Host::CleanUpHyperlinks(database, hiddenDestinationsToo != kFalse) : 0;
}

bool16 HyperlinkUtilsImpl::GetHyperlinkSources(ITextModel* text, IPMUnknown* range, int32 end, UIDList& out)
{
    IDataBase* database = text ? ::GetDataBase(text) : nil;
    // Set before the checks, so the caller gets a fresh list even when the answer is kFalse. A
    // given range object is refused.
    out = UIDList(database);
    InterfacePtr<IStoryContent> content(text, UseDefaultIID());
    if (!content || range)
        return kFalse;
    WalkRuns(content->GetParagraphs(), [&](const StoryRun* run, int32 position) {
        // Empty runs are passed over, and so are sources whose object is no longer a text source.
        // One source can cover several runs, so it is added once: runs with sources 12, 12 and 15
        // give {12, 15}.
        if (run && run->hyperlinkSource != kInvalidUID && position < end && run->text.NumUTF16TextChars() > 0 &&
            !out.Contains(run->hyperlinkSource) &&
            database->GetClass(run->hyperlinkSource) == kHyperlinkTextSourceBoss)
            out.Append(run->hyperlinkSource);
    });
    return out.IsEmpty() ? kFalse : kTrue;
}

ICommand* HyperlinkUtilsImpl::CreateDeleteDestinationsCommand(const UIDList& destinations)
{
    if (destinations.IsEmpty())
        return nil;
    ICommand* command = CmdUtils::CreateCommand(kDeleteHyperlinkDestinationsCmdBoss);
    if (command)
        command->SetItemList(destinations);
    return command;
}

ICommand* HyperlinkUtilsImpl::CreateRenameDestinationCommand(const UIDRef& destination, const PMString&,
                                                             const PMString& candidate)
{
    InterfacePtr<IHyperlinkDestination> target(destination, IID_IHYPERLINKDESTINATION);
    if (!target || candidate.IsEmpty())
        return nil;
    ICommand* command = CmdUtils::CreateCommand(kRenameHyperlinkDestinationCmdBoss);
    InterfacePtr<IWideStringData> name(command, UseDefaultIID());
    // Also true when the command itself could not be created, hence the test before Release. A
    // command without its name data would be of no use to the caller.
    if (!name)
    {
        if (command)
            command->Release();
        return nil;
    }
    name->Set(WideString(candidate.GrabUTF16Buffer(), static_cast<size_t>(candidate.NumUTF16TextChars())));
    command->SetItemList(UIDList(destination));
    return command;
}

bool16 HyperlinkValidityImpl::IsValidHyperlink(const UIDRef& hyperlink) const
{
    IDataBase* database = hyperlink.GetDataBase();
    if (!database || database->GetClass(hyperlink.GetUID()) != kHyperlinkBoss)
        return kFalse;
    InterfacePtr<IHyperlink> data(hyperlink, IID_IHYPERLINK);
    InterfacePtr<IHyperlinkTextSource> source(database, data ? data->GetSource() : kInvalidUID,
                                              IID_IHYPERLINKTEXTSOURCE);
    // A negative start means that the story has no range for the source. A missing hyperlink
    // interface also ends here, since it leads to an invalid source UID, so data can be used
    // below.
    if (!source || source->GetStart() < 0)
        return kFalse;
    // A missing destination still counts as valid, because its remembered name lets
    // UpdateDestination find it again.
    return data->GetDestination().GetUID() != kInvalidUID || data->IsDestinationMissing() ? kTrue : kFalse;
}

void RenameHyperlinkDestinationCmd::Do()
{
    const UIDList* items = GetItemList();
    IDataBase* database = items ? items->GetDataBase() : nil;
    InterfacePtr<IWideStringData> data(this, UseDefaultIID());
    InterfacePtr<IHyperlinkDestination> destination(database, items ? items->First() : kInvalidUID,
                                                    IID_IHYPERLINKDESTINATION);
    // Rename is not part of the interface, so the implementation class is needed.
    auto* impl = dynamic_cast<HyperlinkDestinationImpl*>(destination.get());
    if (!impl || !data || data->Get().NumUTF16TextChars() == 0)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    const PMString name(data->Get().GrabUTF16Buffer(), static_cast<size_t>(data->Get().NumUTF16TextChars()));
    for (const UID other : HyperlinkDestinationsOf(database))
    {
        InterfacePtr<IHyperlinkDestination> taken(database, other, IID_IHYPERLINKDESTINATION);
        // Names are unique within a kind: another kind may use the same name. The item itself is
        // skipped, so giving it its present name succeeds.
        if (other != items->First() && taken && taken->GetKind() == impl->GetKind() && taken->GetName() == name)
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
    }
    impl->Rename(name);
}

void DeleteHyperlinkDestinationsCmd::Do()
{
    const UIDList* items = GetItemList();
    IDataBase* database = items ? items->GetDataBase() : nil;
    // A first pass only checks. With items {10, 11, 12} where 12 is no destination, neither 10 nor
    // 11 is deleted.
    for (int32 i = 0; i < (items ? items->Length() : 0); ++i)
    {
        InterfacePtr<IHyperlinkDestination> destination(database, items->At(i), IID_IHYPERLINKDESTINATION);
        if (!destination)
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
    }
    // Hyperlinks to these destinations are not touched here; they keep the remembered name and
    // from then on report their destination as missing.
    for (int32 i = 0; i < (items ? items->Length() : 0); ++i)
        database->DeleteUID(items->At(i));
}
} // namespace Host
