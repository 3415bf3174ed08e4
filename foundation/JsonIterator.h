#pragma once
#include <cstddef>

class JsonValue;

// A position in an array (an element) or an object (a member). Over any other value the
// container is kJsonSharedNull and the range is empty.
class JsonIterator
{
public:
    JsonIterator(const JsonValue* container, const void* position)
        : fContainer(container), fPosition(position)
    {
    }

    // Same kind of container and same position.
    bool IsEqual(const JsonIterator& other) const;
    void Advance();
    // The element, the member's value, or kJsonSharedNull.
    const JsonValue& GetValue() const;
    // A borrowed string of the member's key (valid while the member lives), the element's
    // index as an int64, or null.
    JsonValue GetKey() const;
    void Assign(const JsonIterator& other);

    const JsonValue* GetContainer() const { return fContainer; }

    bool operator==(const JsonIterator& other) const { return IsEqual(other); }
    bool operator!=(const JsonIterator& other) const { return !IsEqual(other); }
    JsonIterator& operator++()
    {
        Advance();
        return *this;
    }
    const JsonValue& operator*() const { return GetValue(); }

private:
    const JsonValue* fContainer;
    const void* fPosition;
};
