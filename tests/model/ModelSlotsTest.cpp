/*
 * Compares the slot number that VirtualSlot gives for an interface's member pointer with a number
 * written down by hand. A row speaks for the operations declared ahead of it as well: one more
 * virtual operation inserted before it moves its slot up and fails the row, though the operation
 * itself has not changed.
 */
#include <gtest/gtest.h>

#include "model/IVeltroPreferences.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroURIListData.h"
#include "model/IVeltroUTF8StringData.h"
#include "model/IVeltroUserData.h"
#include "support/VirtualSlot.h"

namespace
{
// The model's interfaces have their operations in the order other plug-ins call them by.
TEST(ModelSlots, OperationsSitAtTheirSlots)
{
    struct Case
    {
        const char* name;
        int slot;
        int expected;
    };
    // The numbers are a contract, so a failing row calls for restoring the declaration order, not
    // for adjusting the number. As an example, IVeltroUserData has SetServiceID at 5 and
    // GetAccount at 7, which leaves room for exactly one operation between them.
    const Case cases[] = {
        {"IVeltroPreferences::CopyFrom", VirtualSlot(&IVeltroPreferences::CopyFrom), 3},
        {"IVeltroPreferences::SetPDFPresetName", VirtualSlot(&IVeltroPreferences::SetPDFPresetName), 8},
        {"IVeltroPreferences::GetPDFPresetIndex", VirtualSlot(&IVeltroPreferences::GetPDFPresetIndex), 14},
        {"IVeltroPreferences::GetAllowUpload", VirtualSlot(&IVeltroPreferences::GetAllowUpload), 16},
        {"IVeltroSessionManager::SetPassword", VirtualSlot(&IVeltroSessionManager::SetPassword), 3},
        {"IVeltroSessionManager::SetSession", VirtualSlot(&IVeltroSessionManager::SetSession), 5},
        {"IVeltroSessionManager::FindAccountBySessionID",
         VirtualSlot(&IVeltroSessionManager::FindAccountBySessionID), 9},
        {"IVeltroSessionManager::ClearAccounts", VirtualSlot(&IVeltroSessionManager::ClearAccounts), 14},
        {"IVeltroUserData::SetServiceID", VirtualSlot(&IVeltroUserData::SetServiceID), 5},
        {"IVeltroUserData::GetAccount", VirtualSlot(&IVeltroUserData::GetAccount), 7},
        {"IVeltroRemoteAssetData::IsEmpty", VirtualSlot(&IVeltroRemoteAssetData::IsEmpty), 6},
        {"IVeltroURIListData::Clear", VirtualSlot(&IVeltroURIListData::Clear), 6},
        {"IVeltroUTF8StringData::Get", VirtualSlot(&IVeltroUTF8StringData::Get), 4},
    };
    // An EXPECT lets the loop go on, so a single run names all listed operations that have moved.
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
} // namespace
