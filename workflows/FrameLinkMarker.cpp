/*
 * Adds or removes one adornment on the page items along a text thread. SetStoryFramesLinkMarker
 * finds the story's first frame, and SetFrameLinkMarker walks on from there, collects the items
 * whose state differs from the wanted one and changes them together.
 */
#include "workflows/FrameLinkMarker.h"

#include <algorithm>

#include "CmdUtils.h"
#include "IAdornmentList.h"
#include "IClassIDData.h"
#include "IDataBase.h"
#include "ICommand.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "model/VeltroID.h"

void SetFrameLinkMarker(IDataBase* database, UID firstFrame, bool on)
{
    UIDList parents(database);
    // A damaged thread could loop: no thread is longer than the document has objects.
    int32 steps = database ? database->CountUIDs() : 0;
    // A nil database gives 0 steps, so the loop does not run.
    for (UID frameUID = firstFrame; frameUID != kInvalidUID && steps-- > 0;)
    {
        InterfacePtr<IFrame> frame(database, frameUID, IID_IFRAME);
        InterfacePtr<IHierarchy> place(database, frameUID, IID_IHIERARCHY);
        if (!frame)
            break;
        // The adornment belongs to the frame's parent in the hierarchy, not to the frame. Frames
        // can share a parent, so the list is searched before adding.
        const UID parent = place ? place->GetParentUID() : kInvalidUID;
        InterfacePtr<IAdornmentList> adornments(database, parent, IID_IADORNMENTLIST);
        // The answer is made a bool before the comparison: with on true, an item that has the
        // marker compares equal and is passed over.
        if (adornments && (adornments->HasAdornment(kVTLinkFrameAdornmentBoss, 0x3fff) != kFalse) != on &&
            parents.Location(parent) < 0)
            parents.Append(parent);
        frameUID = frame->GetNextFrameUID();
    }
    if (parents.Length() == 0)
        return;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(on ? kAddAdornmentCmdBoss : kRemoveAdornmentCmdBoss));
    InterfacePtr<IClassIDData> adornment(command, UseDefaultIID());
    if (!command || !adornment)
        return;
    command->SetItemList(parents);
    adornment->Set(kVTLinkFrameAdornmentBoss);
    // The result is dropped, so callers do not learn of a failed command.
    static_cast<void>(CmdUtils::ProcessCommand(command.get()));
}

void SetStoryFramesLinkMarker(const UIDRef& story, bool on)
{
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    InterfacePtr<IPMUnknown> object(text ? text->QueryFrameList() : nil);
    InterfacePtr<IFrameList> frames(object, UseDefaultIID());
    if (frames && frames->GetFrameCount() > 0)
        SetFrameLinkMarker(story.GetDataBase(), frames->GetNthFrameUID(0), on);
}
