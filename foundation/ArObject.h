#pragma once

// Root of the maker's utility classes: no data, one virtual operation (slot 0, the
// deleting destructor).
class ArObject
{
public:
    virtual ~ArObject() = default;
};
