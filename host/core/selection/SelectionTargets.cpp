/*
 * Creates the layout, text and table selection objects and works out which story a selection
 * points to. The New functions create a boss through its target interface and fill the target's
 * public fields directly. SelectedTextStory walks the current selection, taking a story straight
 * from a text target or by way of the text frames of a layout target. RegisterHostSelectionTargets
 * has to run first, as it defines the classes being created.
 */
#include "selection/SelectionTargets.h"

#include "HostSelectionIDs.h"
#include "IDataBase.h"
#include "IFrame.h"
#include "IObjectModel.h"
#include "IPageItemUtils.h"
#include "ITextModel.h"
#include "ImplementationRegistration.h"
#include "UtilsBoss.h"
#include "objects/ObjectModel.h"
#include "selection/SelectionManagerImpl.h"

namespace Host
{
namespace
{
const ImplementationRegistration kTargetImplementations[] = {
    MakeImplementationRegistration<LayoutTargetImpl>(kLayoutTargetImpl),
    MakeImplementationRegistration<TextTargetImpl>(kTextTargetImpl),
    MakeImplementationRegistration<TableTargetImpl>(kTableTargetImpl),
};

// Creates the boss and also hands back its target as the concrete class. The cast holds only if
// target is the interface that Impl provides for that class. impl is a borrowed pointer that lives
// as long as the returned object, and is null when creation fails.
template <class Impl> InterfacePtr<IPMUnknown> NewSelection(ClassID selection, PMIID target, Impl*& impl)
{
    InterfacePtr<IPMUnknown> object(::CreateObject(selection, target));
    impl = static_cast<Impl*>(object.get());
    return object;
}

// The story shown by the first of the page items that shows text.
UIDRef StoryOfPageItems(const UIDList& items)
{
    InterfacePtr<IPageItemUtils> pageItems(static_cast<IPageItemUtils*>(UtilsBoss::QueryUtils(IID_IPAGEITEMUTILS)));
    UIDList frames(items.GetDataBase());
    // Without the utility the frame list stays empty, and the function ends at the null reference.
    if (pageItems)
        pageItems->GetTextFramesOfItems(items, 0, &frames, 0);
    // The first frame with a text model wins. With frames A (no model), B (story 12) and C (story
    // 30), the result is story 12 and C is never looked at.
    for (int32 i = 0; i < frames.Length(); ++i)
    {
        InterfacePtr<IFrame> frame(frames.GetRef(i), IID_IFRAME);
        InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nil);
        if (model)
            return ::GetUIDRef(model.get());
    }
    return UIDRef::gNull;
}
} // namespace

ITextModel* TextTargetImpl::QueryTextModel() const
{
    if (!HasStory())
        return nil;
    InterfacePtr<ITextModel> model(fStory, IID_ITEXTMODEL);
    // forget passes the reference to the caller; otherwise the smart pointer would release it on
    // return.
    return model.forget();
}

bool16 TextTargetImpl::HasStory() const
{
    IDataBase* database = fStory.GetDataBase();
    // The database is tested for null before it is asked about the UID. A story deleted after it
    // was selected fails the last test, so QueryTextModel then returns nil.
    return database && fStory.GetUID() != kInvalidUID && database->IsValidUID(fStory.GetUID()) ? kTrue : kFalse;
}

InterfacePtr<IPMUnknown> NewLayoutSelection(const UIDList& pageItems)
{
    LayoutTargetImpl* impl = nullptr;
    InterfacePtr<IPMUnknown> object = NewSelection(kLayoutSelectionBoss, IID_ILAYOUTTARGET, impl);
    if (impl)
        impl->fItems = pageItems;
    return object;
}

InterfacePtr<IPMUnknown> NewTextSelection(const UIDRef& story, int32 start, int32 length)
{
    TextTargetImpl* impl = nullptr;
    InterfacePtr<IPMUnknown> object = NewSelection(kTextSelectionBoss, IID_ITEXTTARGET, impl);
    // The story and range are stored as given. Whether the story still exists is checked later, by
    // HasStory.
    if (impl)
        impl->fStory = story, impl->fStart = start, impl->fLength = length;
    return object;
}

InterfacePtr<IPMUnknown> NewTableSelection(const UIDRef& story)
{
    TableTargetImpl* impl = nullptr;
    InterfacePtr<IPMUnknown> object = NewSelection(kTableSelectionBoss, IID_ITABLETARGET, impl);
    if (impl)
        impl->fModel = story;
    return object;
}

UIDRef SelectedTextStory(IDataBase* database)
{
    SelectionManagerImpl* selection = CurrentSelection();
    if (!selection || !database)
        return UIDRef::gNull;
    UIDRef story;
    // The loop keeps going after a match because every object in the list carries a reference that
    // must be released.
    for (IPMUnknown* object : selection->QuerySelectionObjects())
    {
        // story has no database until a match is stored, so this test doubles as the "not found
        // yet" flag.
        if (story.GetDataBase() == nullptr)
        {
            InterfacePtr<ITextTarget> text(object, IID_ITEXTTARGET);
            InterfacePtr<ILayoutTarget> layout(object, IID_ILAYOUTTARGET);
            UIDRef found;
            // A text target whose story is gone does not end the search: the layout target of the
            // same object, if it has one, is tried next.
            if (text && text->HasStory())
                found = text->GetTextModel();
            else if (layout)
                found = StoryOfPageItems(layout->GetUIDList(1, 1));
            // A story from another database is passed over. If the first object gives a story in
            // database B and the second one in A, a call for A returns the second.
            if (found.GetDataBase() == database && found.GetUID() != kInvalidUID)
                story = found;
        }
        object->Release();
    }
    return story;
}

void RegisterHostSelectionTargets(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kTargetImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    const struct
    {
        ClassID id;
        const char* name;
        PMIID target;
        ImplementationID impl;
    } selections[] = {{kLayoutSelectionBoss, "kLayoutSelectionBoss", IID_ILAYOUTTARGET, kLayoutTargetImpl},
                      {kTextSelectionBoss, "kTextSelectionBoss", IID_ITEXTTARGET, kTextTargetImpl},
                      {kTableSelectionBoss, "kTableSelectionBoss", IID_ITABLETARGET, kTableTargetImpl}};
    // Each selection class carries its own target plus the shared import facility, and has no
    // parent class.
    for (const auto& selection : selections)
        model.DefineClass(ClassDefinition{selection.id, kInvalidClass, kHostPluginID, selection.name,
                                          {{selection.target, selection.impl, kHostPluginID},
                                           {IID_IIMPORTFACILITY, kImportFacilityImpl, kHostPluginID}}},
                          nullptr);
}
} // namespace Host
