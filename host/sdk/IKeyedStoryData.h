#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Byte strings a story keeps under 32-bit keys (90908, on the story's text model); saved with
// the story and copied with it.
class IKeyedStoryData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IKEYEDSTORYDATA;

    // The bytes under the key; 0 when there are none.
    virtual int32 GetSize(StoryDataKeyID key) const = 0; // 3
    // Copies up to size bytes of the key's value; the number copied.
    virtual int32 Read(StoryDataKeyID key, void* buffer, int32 size) const = 0; // 4
    // Inside a command these are undone with it.
    virtual void Write(StoryDataKeyID key, const void* bytes, int32 length) = 0; // 5
    virtual void Remove(StoryDataKeyID key) = 0;                               // 6
};
