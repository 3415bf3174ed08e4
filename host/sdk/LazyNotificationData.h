#pragma once
#include "HostTypes.h"

// Data of a lazy broadcast. Not an IPMUnknown: it counts its virtual methods from its own slot
// 0, with the destructor at slot 4 (one slot in these tables; two vtable entries under the
// Itanium ABI). The host owns the object once it was broadcast and deletes it after delivery.
class HOST_API LazyNotificationData
{
public:
    LazyNotificationData() = default;
    LazyNotificationData(const LazyNotificationData&) = default;
    LazyNotificationData& operator=(const LazyNotificationData&) = default;

    // Another broadcast of the same protocol on the same subject arrived before delivery: its
    // data is folded into this one (the other is deleted by the host afterwards).
    virtual void Combine(const LazyNotificationData* other); // 0
    // A new data object carrying the value. A lazy broadcast made inside an undoable command is
    // kept with the command's undo step as a copy made with 0; undo delivers it again as a copy
    // made with 1, redo with 2.
    virtual LazyNotificationData* CreateCopy(int16 undoRedo) const = 0; // 1
    virtual void Clear();                                               // 2
    // True when there is nothing to deliver; the host then drops the notification.
    virtual bool16 IsEmpty() const;  // 3
    virtual ~LazyNotificationData(); // 4
    virtual void Describe() const;   // 5
};
