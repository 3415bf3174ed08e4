#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The vtable index of a virtual member function under the Itanium C++ ABI (g++ and clang on
// this platform): a pointer to a virtual member holds 1 + the byte offset of its vtable entry.
// -1 for a function that is not virtual.
template <class Class, class Function> int VirtualSlot(Function Class::*member)
{
    struct Representation
    {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(member) == sizeof(representation), "an Itanium member-function pointer");
    std::memcpy(&representation, &member, sizeof representation);
    if ((representation.pointer & 1) == 0)
        return -1;
    return static_cast<int>((representation.pointer - 1) / sizeof(void*));
}
