// The core's readers of stored model data: the preferences, the session registry and the
// remote-asset record. Whatever they read must write back and read again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "IPMStream.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "model/VTPersistSessionManager.h"
#include "model/VTRemoteAssetStream.h"
#include "model/VeltroPersistPrefs.h"
#include "platform/DebugOutput.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// Traps instead of returning a result, so the fuzzer records the input that broke the condition as
// a crash.
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

InterfacePtr<IPMStream> Reader(const std::vector<uint8>& bytes)
{
    return InterfacePtr<IPMStream>(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
}

// Runs the callback on a stream that fills a local vector and returns those bytes, so one helper
// serves all three kinds of data.
std::vector<uint8> Written(const std::function<void(IPMStream*)>& write)
{
    std::vector<uint8> bytes;
    InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
    write(writer);
    return bytes;
}

// A setting counts in the round trip only if it is compared here, so a new one must be added to
// this list.
bool SamePreferences(const IVeltroPreferences& a, const IVeltroPreferences& b)
{
    return a.GetPDFAfterLinkUpdate() == b.GetPDFAfterLinkUpdate() &&
           a.GetPDFAfterUpload() == b.GetPDFAfterUpload() && a.GetPDFAllPages() == b.GetPDFAllPages() &&
           a.GetOpenPDFAfterUpload() == b.GetOpenPDFAfterUpload() &&
           a.GetAllowUpload() == b.GetAllowUpload() && a.GetPDFPresetName() == b.GetPDFPresetName();
}

// Reads the bytes into one object, writes that out and reads the result into a second. Only the
// two objects are compared, never the written bytes with the input, so the first read may
// normalise what it is given.
void Preferences(const std::vector<uint8>& bytes)
{
    VeltroPersistPrefs read(nullptr);
    read.ReadWrite(Reader(bytes), kVeltroPersistPrefsImpl);
    // A bool16 can hold other values, so arbitrary bytes must have been reduced to one of these
    // two.
    for (const bool16 flag : {read.GetPDFAfterLinkUpdate(), read.GetPDFAfterUpload(), read.GetPDFAllPages(),
                              read.GetOpenPDFAfterUpload(), read.GetAllowUpload()})
        Check(flag == kFalse || flag == kTrue);
    VeltroPersistPrefs again(nullptr);
    // The written vector and the stream over it are temporaries that live until this whole call
    // ends, so the bytes outlast the read.
    again.ReadWrite(Reader(Written([&](IPMStream* s) { read.ReadWrite(s, kVeltroPersistPrefsImpl); })),
                    kVeltroPersistPrefsImpl);
    Check(SamePreferences(read, again));
}

void Sessions(const std::vector<uint8>& bytes)
{
    VTPersistSessionManager read(nullptr);
    read.ReadWrite(Reader(bytes), kVTPersistSessionManagerImpl);
    const auto& rows = read.Sessions();
    // Each row must be strictly less than the next, which rules out duplicate keys as well as
    // disorder. Starting at 1 leaves an empty or single-row list with nothing to compare.
    for (size_t i = 1; i < rows.size(); ++i)
        Check(VTSessionKeyLess(rows[i - 1].service, rows[i - 1].account, rows[i].service, rows[i].account));
    const auto& active = read.ActiveAccounts();
    // The order is by service alone, so a service can have at most one active account.
    for (size_t i = 1; i < active.size(); ++i)
        Check(active[i - 1].service < active[i].service);
    VTPersistSessionManager again(nullptr);
    again.ReadWrite(Reader(Written([&](IPMStream* s) { read.ReadWrite(s, kVTPersistSessionManagerImpl); })),
                    kVTPersistSessionManagerImpl);
    // Checked before the loops below, which index the second manager with positions from the
    // first.
    Check(again.Sessions().size() == rows.size() && again.ActiveAccounts().size() == active.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const VTSessionRecord& a = rows[i];
        const VTSessionRecord& b = again.Sessions()[i];
        // The password and session ID are compared by both Value and Unopened, so a change in
        // either one alone is caught.
        Check(a.service == b.service && a.account == b.account && a.password.Value() == b.password.Value() &&
              a.password.Unopened() == b.password.Unopened() && a.sessionID.Value() == b.sessionID.Value() &&
              a.sessionID.Unopened() == b.sessionID.Unopened() && a.remember == b.remember);
    }
    for (size_t i = 0; i < active.size(); ++i)
        Check(active[i].service == again.ActiveAccounts()[i].service &&
              active[i].account == again.ActiveAccounts()[i].account);
}

void RemoteAsset(const std::vector<uint8>& bytes)
{
    VTRemoteAsset read;
    if (!ReadWriteRemoteAsset(Reader(bytes), read))
    {
        // A refused stream must leave the record at its defaults, with nothing kept from a partial
        // read.
        Check(read == VTRemoteAsset());
        return;
    }
    VTRemoteAsset again;
    // This read may not fail, since its bytes were written from a record that was just accepted.
    Check(ReadWriteRemoteAsset(Reader(Written([&](IPMStream* s) { ReadWriteRemoteAsset(s, read); })), again));
    Check(again == read);
}

void Quiet(void*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The protected credentials' key lives in a folder of the fuzzer's own.
    char folder[] = "/tmp/veltro-model-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, which is why folder is a writable array. If it fails, the
    // variable keeps its earlier setting.
    if (mkdtemp(folder))
        setenv("XDG_DATA_HOME", folder, 1);
    Platform::SetDebugOutputSink(&Quiet, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no reader to pick; a size of 1 goes on with an empty stream.
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is its stream.
    const std::vector<uint8> bytes(data + 1, data + size);
    // The remainder gives every first byte a reader: 7 % 3 is 1, so 7 picks the sessions.
    switch (data[0] % 3)
    {
    case 0:
        Preferences(bytes);
        break;
    case 1:
        Sessions(bytes);
        break;
    default:
        RemoteAsset(bytes);
        break;
    }
    return 0;
}
