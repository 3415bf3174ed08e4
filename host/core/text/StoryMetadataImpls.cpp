/*
 * Changes and streams the persistent parts of a story's metadata. Setters call PreDirty before
 * they touch a field. Each ReadWrite transfers local copies and takes them over only when reading,
 * after checking the stream state. What a failed read leaves differs: the source keeps its old
 * values, while the other parts go back to empty or default ones.
 */
#include "text/StoryMetadataImpls.h"

#include "IPMStream.h"

namespace Host
{
namespace
{
bool Good(IPMStream* stream)
{
    return stream->GetStreamState() == IPMStream::kStreamStateGood;
}

// Each optional field is a present flag, then its value when present.
void XferPresent(IPMStream* stream, bool present, bool16& flag)
{
    // The flag goes both ways: a write sends whether the field is set, and a read overwrites it
    // with the stored answer.
    flag = present ? kTrue : kFalse;
    stream->XferBool(flag);
}

void XferText(IPMStream* stream, std::optional<PMString>& field)
{
    bool16 present = kFalse;
    XferPresent(stream, field.has_value(), present);
    // An absent field is cleared, so a read also removes a value held before. A failed stream
    // clears it too, before any value is transferred.
    if (!present || !Good(stream))
        return field.reset();
    PMString text = field.value_or(PMString());
    text.ReadWrite(stream);
    field = text;
}

void XferTexts(IPMStream* stream, std::optional<std::vector<PMString>>& field)
{
    bool16 present = kFalse;
    XferPresent(stream, field.has_value(), present);
    if (!present || !Good(stream))
        return field.reset();
    std::vector<PMString> texts = field.value_or(std::vector<PMString>());
    int32 count = static_cast<int32>(texts.size());
    // With 40 bytes left after the count, a read accepts at most 10 texts; the check comes before
    // resize so that a damaged count cannot make it allocate.
    stream->XferInt32(count);
    // Each text takes at least its four-byte count: more than the data left can hold is damage.
    if (!Good(stream) || count < 0 || (stream->IsReading() && count > (stream->GetLength() - stream->Tell()) / 4))
        return field.reset();
    // On writing this changes nothing, as count is the present size; on reading it makes the
    // elements that the loop fills.
    texts.resize(static_cast<size_t>(count));
    for (PMString& text : texts)
        text.ReadWrite(stream);
    field = texts;
}

void XferValue(IPMStream* stream, std::optional<int32>& field)
{
    bool16 present = kFalse;
    XferPresent(stream, field.has_value(), present);
    if (!present || !Good(stream))
        return field.reset();
    int32 value = field.value_or(0);
    stream->XferInt32(value);
    field = value;
}

void XferDate(IPMStream* stream, std::optional<MetadataDate>& field)
{
    bool16 present = kFalse;
    XferPresent(stream, field.has_value(), present);
    if (!present || !Good(stream))
        return field.reset();
    MetadataDate date = field.value_or(MetadataDate());
    // The order of this list is the stored order of the parts, so changing it would misread
    // existing data.
    for (int32* part : {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second})
        stream->XferInt32(*part);
    stream->XferByte(&date.hasDate, 1);
    stream->XferByte(&date.hasTime, 1);
    field = date;
}

// An absent given field leaves the kept one alone, so a merge can set or replace a value but
// cannot clear one.
template <class T> void Replace(std::optional<T>& kept, const std::optional<T>& given)
{
    if (given)
        kept = given;
}
} // namespace

void StoryMetadataRefImpl::SetMetadataObject(UID uid)
{
    PreDirty();
    fObject = uid;
}

void StoryMetadataRefImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    UID object = fObject;
    stream->XferReference(object);
    if (stream->IsReading())
        fObject = Good(stream) ? object : kInvalidUID;
}

void StorySyncStateImpl::SetInSync(bool16 inSync)
{
    PreDirty();
    fInSync = inSync ? kTrue : kFalse;
}

void StorySyncStateImpl::SetCheckedOut(bool16 checkedOut)
{
    PreDirty();
    fCheckedOut = checkedOut ? kTrue : kFalse;
}

void StorySyncStateImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    bool16 inSync = fInSync, checkedOut = fCheckedOut;
    stream->XferBool(inSync);
    stream->XferBool(checkedOut);
    if (!stream->IsReading())
        return;
    const bool good = Good(stream);
    fInSync = good && inSync ? kTrue : kFalse;
    fCheckedOut = good && checkedOut ? kTrue : kFalse;
}

void StorySourceImpl::Set(const PMString& path, bool16 localFile)
{
    PreDirty();
    fPath = path;
    fLocalFile = localFile ? kTrue : kFalse;
}

void StorySourceImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    PMString path = fPath;
    bool16 localFile = fLocalFile;
    path.ReadWrite(stream);
    stream->XferBool(localFile);
    // A failed read leaves path and flag as they were, so the two stay a matching pair.
    if (!stream->IsReading() || !Good(stream))
        return;
    fPath = path;
    fLocalFile = localFile ? kTrue : kFalse;
}

// With a kept title "A" and given fields holding only authors, the title stays "A" and the author
// list is replaced as a whole, not extended.
void MetadataObjectImpl::Merge(const MetadataFields& fields)
{
    PreDirty();
    Replace(fFields.title, fields.title);
    Replace(fFields.authors, fields.authors);
    Replace(fFields.description, fields.description);
    Replace(fFields.value1, fields.value1);
    Replace(fFields.value2, fields.value2);
    Replace(fFields.value3, fields.value3);
    Replace(fFields.created, fields.created);
    Replace(fFields.creatorTool, fields.creatorTool);
    Replace(fFields.copyrightNotice, fields.copyrightNotice);
    Replace(fFields.copyrightURL, fields.copyrightURL);
}

void MetadataObjectImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // The helpers may reset the fields they are given when the stream fails, so they work on a
    // copy, and a write cannot alter fFields.
    MetadataFields fields = fFields;
    // Fields carry no names in the stream, only their order, so this sequence must stay the same
    // for stored data to remain readable.
    XferText(stream, fields.title);
    XferTexts(stream, fields.authors);
    XferText(stream, fields.description);
    XferValue(stream, fields.value1);
    XferValue(stream, fields.value2);
    XferValue(stream, fields.value3);
    XferDate(stream, fields.created);
    XferText(stream, fields.creatorTool);
    XferText(stream, fields.copyrightNotice);
    XferText(stream, fields.copyrightURL);
    // One failure anywhere drops all fields, including those read well before it.
    if (stream->IsReading())
        fFields = Good(stream) ? fields : MetadataFields();
}
} // namespace Host
