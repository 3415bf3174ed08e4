/*
 * Walks the contiguous entries of an array or object through an untyped position, where the
 * container's kind decides which type the position is cast to before it is moved or read.
 */
#include "foundation/JsonIterator.h"

#include "foundation/JsonValue.h"

bool JsonIterator::IsEqual(const JsonIterator& other) const
{
    return fContainer->GetKind() == other.fContainer->GetKind() && fPosition == other.fPosition;
}

void JsonIterator::Advance()
{
    // No bounds check here: callers stop at the end position, since GetValue recognises only that
    // exact address.
    switch (fContainer->GetKind())
    {
    case kJsonArray:
        fPosition = static_cast<const JsonValue*>(fPosition) + 1;
        return;
    case kJsonObject:
        fPosition = static_cast<const JsonMember*>(fPosition) + 1;
        return;
    default:
        return;
    }
}

const JsonValue& JsonIterator::GetValue() const
{
    if (fPosition == fContainer->fSequence.end)
        return kJsonSharedNull;
    switch (fContainer->GetKind())
    {
    case kJsonArray:
        return *static_cast<const JsonValue*>(fPosition);
    case kJsonObject:
        return static_cast<const JsonMember*>(fPosition)->value;
    default:
        return kJsonSharedNull;
    }
}

JsonValue JsonIterator::GetKey() const
{
    JsonValue key;
    switch (fContainer->GetKind())
    {
    case kJsonArray:
        // The distance from the first element, so the third gives 2; nothing is dereferenced, and
        // the end position gives the element count.
        key.SetInt64(static_cast<const JsonValue*>(fPosition) - fContainer->GetElements());
        break;
    case kJsonObject:
        // A member's key is read through the position, so at the end the key stays as constructed.
        if (fPosition != fContainer->fSequence.end)
            key.SetStringRefView(static_cast<const JsonMember*>(fPosition)->GetKey());
        break;
    default:
        break;
    }
    return key;
}

void JsonIterator::Assign(const JsonIterator& other)
{
    fContainer = other.fContainer;
    fPosition = other.fPosition;
}
