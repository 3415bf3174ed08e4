#pragma once
#include <vector>

#include "objects/Boss.h"

namespace Host
{
// An object of a database as it is stored: its UID, class and the persistent data of each
// implementation (one segment each).
struct ObjectImage
{
    UID uid;
    ClassID objectClass;
    std::vector<Boss::Segment> segments;
};

// The whole content of a database as it is stored.
struct DataBaseContents
{
    int32 kind = 0;
    UID root;
    UID nextUID;
    std::vector<ObjectImage> objects;

    // The class of the root object; kInvalidClass when the root is not among the objects.
    ClassID RootClass() const
    {
        for (const ObjectImage& object : objects)
            if (object.uid == root)
                return object.objectClass;
        return kInvalidClass;
    }
};
} // namespace Host
