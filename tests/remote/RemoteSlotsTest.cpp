/*
 * Pins the positions of virtual methods in the remote service and its token, by turning each
 * method pointer into a slot number and comparing it with a fixed one. Code already built against
 * these classes calls by position, so a shifted slot would make it run a different method.
 */
#include <gtest/gtest.h>

#include "bridge/RLRemoteServiceAsyncToken.h"
#include "remote/IVeltroRemoteService.h"
#include "support/VirtualSlot.h"

// Both plug-ins call the remote service and its tokens through these slots.
TEST(RemoteSlots, OperationsSitAtTheirSlots)
{
    struct Case
    {
        const char* name;
        int slot;
        int expected;
    };
    // The listed methods act as checkpoints. A new virtual method at slot 8, for example, would
    // move ConvertFileToURI from 11 to 12 and shift the later ones as well.
    const Case cases[] = {
        {"GetServiceID", VirtualSlot(&IVeltroRemoteService::GetServiceID), 3},
        {"GetRootAsset", VirtualSlot(&IVeltroRemoteService::GetRootAsset), 5},
        {"ConvertTextToURI", VirtualSlot(&IVeltroRemoteService::ConvertTextToURI), 7},
        {"ConvertFileToURI", VirtualSlot(&IVeltroRemoteService::ConvertFileToURI), 11},
        {"GetURIAccount", VirtualSlot(&IVeltroRemoteService::GetURIAccount), 15},
        {"ConvertRawToICML", VirtualSlot(&IVeltroRemoteService::ConvertRawToICML), 17},
        {"Login", VirtualSlot(&IVeltroRemoteService::Login), 20},
        {"GetFolderPath", VirtualSlot(&IVeltroRemoteService::GetFolderPath), 22},
        {"UploadNewDocument", VirtualSlot(&IVeltroRemoteService::UploadNewDocument), 25},
        {"StartGetMetadata", VirtualSlot(&IVeltroRemoteService::StartGetMetadata), 26},
        {"HandleAppMessage", VirtualSlot(&IVeltroRemoteService::HandleAppMessage), 29},
        {"FindCompanionPDF", VirtualSlot(&IVeltroRemoteService::FindCompanionPDF), 31},
        // The token: its deleting destructor takes slots 0 and 1 under this ABI.
        {"Cancel", VirtualSlot(&RLRemoteServiceAsyncToken::Cancel), 2},
        {"IsDone", VirtualSlot(&RLRemoteServiceAsyncToken::IsDone), 3},
    };
    // A mismatch does not end the loop, so one run names each listed method that moved.
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
