/*
 * Holds the state of hyperlinks, their sources, destinations and text markers, and transfers it to
 * and from streams. The objects refer to each other by UID and look the partner up in the database
 * at each call, so a deleted partner is noticed without any notification. A hyperlink also keeps
 * copies of its destination's name, kind and text; UpdateDestination compares these with the live
 * destination and renews them. Setters call PreDirty before they touch a field, and that order has
 * to be kept in new ones.
 */
#include "hyperlinks/HyperlinkObjects.h"

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "IHyperlinkTable.h"
#include "IPMStream.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "text/StoryContentImpl.h"

namespace Host
{
namespace
{
// True only after a successful read. The ReadWrite methods therefore leave the fields alone when
// writing, and a broken stream leaves the object as it was.
bool Readable(IPMStream* stream)
{
    return stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood;
}

bool IsDestinationClass(ClassID objectClass)
{
    return objectClass == kHyperlinkURLDestinationBoss || objectClass == kHyperlinkListDestinationBoss ||
           objectClass == kHyperlinkTextAnchorBoss;
}
} // namespace

// A remembered name is enough, so this stays true after the destination object is gone.
bool16 HyperlinkImpl::HasDestination() const
{
    return fDestination != kInvalidUID || !fDestinationName.IsEmpty() ? kTrue : kFalse;
}

UIDRef HyperlinkImpl::GetDestination() const
{
    IDataBase* database = ::GetDataBase(this);
    // The class check catches a UID whose object was deleted or is no destination. The returned
    // reference still carries the database.
    if (!database || fDestination == kInvalidUID || !IsDestinationClass(database->GetClass(fDestination)))
        return UIDRef(database, kInvalidUID);
    return UIDRef(database, fDestination);
}

// Missing means that a name is remembered but the UID leads to no destination. A hyperlink that
// never had a destination has no name and is not missing.
bool16 HyperlinkImpl::IsDestinationMissing() const
{
    return GetDestination().GetUID() == kInvalidUID && !fDestinationName.IsEmpty() ? kTrue : kFalse;
}

// A destination that cannot be found is never out of date; IsDestinationMissing reports that case.
bool16 HyperlinkImpl::IsDestinationOutOfDate() const
{
    InterfacePtr<IHyperlinkDestination> destination(GetDestination(), IID_IHYPERLINKDESTINATION);
    return destination && destination->GetDestinationText() != fShown ? kTrue : kFalse;
}

void HyperlinkImpl::Set(const PMString& name, UID source, UID destination)
{
    PreDirty();
    fName = name;
    fSource = source;
    fDestination = destination;
    InterfacePtr<IHyperlinkDestination> target(::GetDataBase(this), destination, IID_IHYPERLINKDESTINATION);
    fDestinationName = target ? target->GetName() : PMString();
    fDestinationKind = target ? target->GetKind() : 0;
    // Nothing has been shown yet, so a destination with text counts as out of date until
    // UpdateDestination runs.
    fShown = WideString();
}

void HyperlinkImpl::SetName(const PMString& name)
{
    PreDirty();
    fName = name;
}

// If a hyperlink holds UID 40 and the name "Home", and 40 was deleted, a search may find 57 with
// the same name and kind; the hyperlink then points to 57 and takes over its text.
bool HyperlinkImpl::UpdateDestination(bool findMissing)
{
    IDataBase* database = ::GetDataBase(this);
    if (!database || !HasDestination())
        return false;
    UID destination = GetDestination().GetUID();
    if (destination == kInvalidUID && findMissing)
    {
        InterfacePtr<IHyperlinkTable> table(database, database->GetRootUID(), IID_IHYPERLINKTABLE);
        // The end is asked for again on each pass, which relies on the table keeping its storage
        // while the destinations are unchanged. The first match wins. Without a table the loop is
        // skipped.
        for (auto it = table ? table->BeginDestinations() : nullptr; table && it != table->EndDestinations(); ++it)
        {
            InterfacePtr<IHyperlinkDestination> candidate(database, *it, IID_IHYPERLINKDESTINATION);
            if (candidate && candidate->GetKind() == fDestinationKind && candidate->GetName() == fDestinationName)
            {
                destination = *it;
                break;
            }
        }
    }
    // After a search without a match the UID is still invalid, no target is found, and the
    // hyperlink keeps its old name for a later attempt.
    InterfacePtr<IHyperlinkDestination> target(database, destination, IID_IHYPERLINKDESTINATION);
    if (!target)
        return false;
    const WideString shown = target->GetDestinationText();
    // Returning before PreDirty keeps an update that changes nothing from marking the object as
    // modified.
    if (destination == fDestination && shown == fShown && target->GetName() == fDestinationName)
        return true;
    PreDirty();
    fDestination = destination;
    fDestinationName = target->GetName();
    fShown = shown;
    return true;
}

void HyperlinkImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // The locals start with the current values because the same calls both write and read. Their
    // order is the stored format: changing it would make existing data unreadable.
    PMString name = fName, destinationName = fDestinationName;
    UID source = fSource, destination = fDestination;
    int32 kind = fDestinationKind;
    WideString shown = fShown;
    name.ReadWrite(stream);
    stream->XferReference(source);
    stream->XferReference(destination);
    destinationName.ReadWrite(stream);
    stream->XferInt32(kind);
    shown.ReadWrite(stream);
    if (!Readable(stream))
        return;
    fName = name;
    fSource = source;
    fDestination = destination;
    fDestinationName = destinationName;
    fDestinationKind = kind;
    fShown = shown;
}

// Leaves the hyperlink UID as it is; SetHyperlink sets that separately, once the hyperlink exists.
void HyperlinkSourceImpl::Set(const PMString& name, UID story)
{
    PreDirty();
    fName = name;
    fStory = story;
}

void HyperlinkSourceImpl::SetHyperlink(UID hyperlink)
{
    PreDirty();
    fHyperlink = hyperlink;
}

void HyperlinkSourceImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    PMString name = fName;
    UID hyperlink = fHyperlink, story = fStory;
    name.ReadWrite(stream);
    stream->XferReference(hyperlink);
    stream->XferReference(story);
    if (!Readable(stream))
        return;
    fName = name;
    fHyperlink = hyperlink;
    fStory = story;
}

UID HyperlinkTextSourceImpl::GetStory() const
{
    InterfacePtr<IHyperlinkSource> source(this, UseDefaultIID());
    // The story is not part of the source interface, so the implementation class is needed to ask
    // for it.
    const auto* data = dynamic_cast<const HyperlinkSourceImpl*>(source.get());
    return data ? data->GetStory() : kInvalidUID;
}

// The range is not stored but worked out from the story's runs at each call, so it follows edits
// to the text. {-1, -1} stands for no range, and IsValidHyperlink relies on the negative start.
std::pair<int32, int32> HyperlinkTextSourceImpl::Range() const
{
    const UID self = ::GetUID(this);
    InterfacePtr<IStoryContent> content(::GetDataBase(this), GetStory(), IID_ISTORYCONTENT);
    const auto* story = dynamic_cast<const StoryContentImpl*>(content.get());
    if (!story || self == kInvalidUID)
        return {-1, -1};
    return story->SourceRange(self);
}

// A text anchor shows "#" and its base name, so the base name "Intro" gives "#Intro". Since Rename
// leaves the base name alone, renaming an anchor does not make its hyperlinks out of date.
WideString HyperlinkDestinationImpl::GetDestinationText() const
{
    if (fKind != kTextAnchor)
        return fText;
    WideString text("#");
    text.Append(WideString(fBaseName.GrabUTF16Buffer(), static_cast<size_t>(fBaseName.NumUTF16TextChars())));
    return text;
}

void HyperlinkDestinationImpl::Set(const PMString& name, int32 kind, const WideString& text, bool16 hidden,
                                   UID ownerStory)
{
    PreDirty();
    // Both names start out equal; only Rename makes them differ.
    fName = fBaseName = name;
    fKind = kind;
    fText = text;
    fHidden = hidden ? kTrue : kFalse;
    fOwnerStory = ownerStory;
}

void HyperlinkDestinationImpl::Rename(const PMString& name)
{
    PreDirty();
    fName = name;
}

void HyperlinkDestinationImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    PMString name = fName, baseName = fBaseName;
    int32 kind = fKind;
    WideString text = fText;
    bool16 hidden = fHidden;
    UID owner = fOwnerStory;
    name.ReadWrite(stream);
    baseName.ReadWrite(stream);
    stream->XferInt32(kind);
    text.ReadWrite(stream);
    stream->XferBool(hidden);
    stream->XferReference(owner);
    if (!Readable(stream))
        return;
    fName = name;
    fBaseName = baseName;
    fKind = kind;
    fText = text;
    // Any nonzero value read becomes kTrue, as in Set.
    fHidden = hidden ? kTrue : kFalse;
    fOwnerStory = owner;
}

void HyperlinkTextMarkerImpl::Set(UID story, int32 position)
{
    PreDirty();
    fStory = story;
    fPosition = position;
}

void HyperlinkTextMarkerImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    UID story = fStory;
    int32 position = fPosition;
    stream->XferReference(story);
    stream->XferInt32(position);
    if (!Readable(stream))
        return;
    fStory = story;
    fPosition = position;
}

UID HyperlinkTextAnchorImpl::GetTextMarker() const
{
    // The marker interface sits on the same object as the anchor, so the anchor's own UID names
    // the marker.
    return ::GetUID(this);
}

UID HyperlinkTextAnchorImpl::GetStory() const
{
    InterfacePtr<IHyperlinkTextMarker> marker(this, UseDefaultIID());
    return marker ? marker->GetStory() : kInvalidUID;
}
} // namespace Host
