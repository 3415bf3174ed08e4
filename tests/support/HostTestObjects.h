/*
 * Small implementations, and classes combined from them, let tests exercise the object model's
 * persistence, commands, notification and object lifetime. RegisterTestObjects gives the model the
 * implementations first and then the classes that name them by ID. Commands and observers report
 * through one log shared by the whole process, so a test can check which steps ran and in what
 * order. Implementations find their neighbours by querying interface IDs, not through direct
 * pointers.
 */
#pragma once
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IObserver.h"
#include "IPMStream.h"
#include "IStringData.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "LazyNotificationData.h"
#include "PMString.h"
#include "WideString.h"
#include "objects/ObjectModel.h"

// Test implementations and classes, registered straight into the object model under a test
// plug-in ID.
namespace HostTest
{
// Interface IDs count up from 0x7E0001, implementation IDs from 0x7E0101 and class IDs from
// 0x7E0201, so the number alone tells the kind. The log prints IDs in decimal: 0x7E0005 appears as
// 8257541.
constexpr PluginID kTestPluginID{0x7E0000};
constexpr PMIID IID_ITESTVALUES{0x7E0001};
constexpr PMIID IID_ITESTLIFETIME{0x7E0002};
constexpr PMIID IID_ITESTGREEDY{0x7E0003};
constexpr PMIID IID_ITESTSHORT{0x7E0004};
constexpr PMIID IID_ITESTOBSERVER{0x7E0005};
constexpr ImplementationID kTestValuesImpl{0x7E0101};
constexpr ImplementationID kTestLifetimeImpl{0x7E0102};
constexpr ImplementationID kTestSetValueCmdImpl{0x7E0103};
constexpr ImplementationID kTestGreedyReaderImpl{0x7E0104};
constexpr ImplementationID kTestShortReaderImpl{0x7E0105};
constexpr ImplementationID kTestObserverImpl{0x7E0106};
constexpr ImplementationID kTestNewObjectCmdImpl{0x7E0107};
constexpr ClassID kTestObjectBoss{0x7E0201};
constexpr ClassID kTestSetValueCmdBoss{0x7E0202};
constexpr ClassID kTestObserverBoss{0x7E0203};
constexpr ClassID kTestDerivedBoss{0x7E0204};
constexpr ClassID kTestNewObjectCmdBoss{0x7E0205};

// The static inside an inline function is one vector for every source file that includes this
// header. It has no lock and grows until someone clears it, as HostFixture does before each test.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class ITestValues : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITESTVALUES;
    virtual void SetText(const PMString& text) = 0;
    virtual const PMString& GetText() const = 0;
    virtual void SetNumber(int32 number) = 0;
    virtual int32 GetNumber() const = 0;
    virtual void SetAll(int16 small, bool16 flag, int64 big, ClassID id, UID uid, double real,
                        const WideString& wide, const std::vector<uint8>& bytes) = 0;
    virtual std::string Describe() const = 0;
};

// Persistent; exchanges a value of every kind the stream has.
class TestValues final : public CPMUnknown<ITestValues>
{
public:
    explicit TestValues(IPMUnknown* boss) : CPMUnknown<ITestValues>(boss) {}
    void SetText(const PMString& text) override
    {
        // Each setter calls PreDirty while the fields still hold their old values; a new setter
        // must keep that order.
        PreDirty();
        fText = text;
    }
    const PMString& GetText() const override { return fText; }
    void SetNumber(int32 number) override
    {
        PreDirty();
        fNumber = number;
    }
    int32 GetNumber() const override { return fNumber; }
    void SetAll(int16 small, bool16 flag, int64 big, ClassID id, UID uid, double real, const WideString& wide,
                const std::vector<uint8>& bytes) override
    {
        PreDirty();
        fSmall = small;
        fFlag = flag;
        fBig = big;
        fClass = id;
        fUID = uid;
        fReal = real;
        fWide = wide;
        fBytes = bytes;
    }
    // Puts the whole state into one string, so a test can compare an object before and after a
    // save or an undo with a single check. The order is fixed and differs from that of SetAll:
    // number comes third and text follows real. A real of 1.5 shows as "1.500000", and the bytes
    // are appended raw.
    std::string Describe() const override
    {
        return std::to_string(fSmall) + "|" + std::to_string(fFlag) + "|" + std::to_string(fNumber) + "|" +
               std::to_string(fBig) + "|" + std::to_string(fClass.Get()) + "|" + std::to_string(fUID.Get()) +
               "|" + std::to_string(fReal) + "|" + fText.GetUTF8String() + "|" + fWide.GetUTF8String() + "|" +
               std::string(fBytes.begin(), fBytes.end());
    }
    // One function serves both directions: each call either writes the field or overwrites it,
    // depending on the stream's mode. The order of the calls is therefore the stored layout, and a
    // field added, moved or widened changes it for reading and writing alike.
    void ReadWrite(IPMStream* stream, ImplementationID)
    {
        stream->XferInt16(fSmall);
        stream->XferBool(fFlag);
        stream->XferInt32(fNumber);
        stream->XferInt64(fBig);
        stream->XferID(fClass);
        stream->XferReference(fUID);
        stream->XferReal(fReal);
        fText.ReadWrite(stream);
        fWide.ReadWrite(stream);
        // The count goes ahead of the bytes because the reader has to size the vector before it
        // can receive them.
        int32 count = static_cast<int32>(fBytes.size());
        stream->XferInt32(count);
        // When reading, count has been replaced by the stored value. Only 1 to 65535 is accepted:
        // 3 makes room for three bytes, while 0, -1 or 70000 leaves the vector empty and skips the
        // transfer below. Byte lists stored by a test must stay under 65536 entries to come back.
        if (stream->IsReading())
            fBytes.assign(count > 0 && count < 65536 ? static_cast<size_t>(count) : 0, 0);
        if (!fBytes.empty())
            stream->XferByte(fBytes.data(), static_cast<int32>(fBytes.size()));
    }

private:
    int16 fSmall = 0;
    bool16 fFlag = kFalse;
    int32 fNumber = 0;
    int64 fBig = 0;
    ClassID fClass;
    UID fUID;
    double fReal = 0;
    PMString fText;
    WideString fWide;
    std::vector<uint8> fBytes;
};

class ITestLifetime : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITESTLIFETIME;
    virtual int32 Sibling() const = 0;
};

// Zero once every TestLifetime has been destroyed. The count belongs to the process and is not
// reset between tests, so objects left alive by one test still show in the next.
inline int& LiveLifetimes()
{
    static int live = 0;
    return live;
}

// Counts its instances; reaches its sibling ITestValues.
class TestLifetime final : public CPMUnknown<ITestLifetime>
{
public:
    explicit TestLifetime(IPMUnknown* boss) : CPMUnknown<ITestLifetime>(boss) { ++LiveLifetimes(); }
    ~TestLifetime() { --LiveLifetimes(); }
    // The query starts from this object and asks for ITestValues by its default ID. A class
    // without that interface gives -1, while a new object of a class that has it gives 0.
    int32 Sibling() const override
    {
        InterfacePtr<ITestValues> values(this, UseDefaultIID());
        return values ? values->GetNumber() : -1;
    }
};

// A reader that reads far more than it wrote, and one that reads less.
class TestGreedyReader final : public CPMUnknown<ITestLifetime>
{
public:
    // It implements ITestLifetime but is registered under IID_ITESTGREEDY. A query has to name
    // that ID, because the default one leads to TestLifetime on the same object.
    explicit TestGreedyReader(IPMUnknown* boss) : CPMUnknown<ITestLifetime>(boss) {}
    int32 Sibling() const override { return fValue; }
    // Writes a single int32, but when reading goes on to ask for eight int64 values and a string
    // that it never stored. The surplus lands in locals and is dropped, so only fValue counts
    // afterwards.
    void ReadWrite(IPMStream* stream, ImplementationID)
    {
        stream->XferInt32(fValue);
        if (stream->IsReading())
        {
            int64 beyond = 0;
            for (int i = 0; i < 8; ++i)
                stream->XferInt64(beyond);
            PMString nothing;
            nothing.ReadWrite(stream);
        }
    }

private:
    int32 fValue = 7;
};

class TestShortReader final : public CPMUnknown<ITestLifetime>
{
public:
    explicit TestShortReader(IPMUnknown* boss) : CPMUnknown<ITestLifetime>(boss) {}
    int32 Sibling() const override { return fValue; }
    // Writes three int32 values, normally 5, 99 and 99, and reads back only the first. The two
    // left over must not be taken for the start of another implementation's data.
    void ReadWrite(IPMStream* stream, ImplementationID)
    {
        stream->XferInt32(fValue);
        if (stream->IsWriting())
        {
            int32 more = 99;
            stream->XferInt32(more);
            stream->XferInt32(more);
        }
    }

private:
    int32 fValue = 5;
};

// Sets the first item's text to the command's string data; "fail" sets the global error after
// the change, "refuse" before it. Each step is logged.
class TestSetValueCmd final : public Command
{
public:
    explicit TestSetValueCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override
    {
        InterfacePtr<IStringData> data(this, IID_ISTRINGDATA);
        const std::string text = data ? data->Get().GetUTF8String() : std::string();
        Log().push_back("Do " + text);
        if (text == "refuse")
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        // Only the first item is changed; without a list, or with an empty one, the command leaves
        // nothing but its log entry.
        const UIDList* items = GetItemList();
        if (items && !items->IsEmpty())
        {
            InterfacePtr<ITestValues> values(items->GetRef(0), IID_ITESTVALUES);
            if (values)
                values->SetText(data->Get());
        }
        // By now the item's text is already "fail", so the error arrives with a real change in
        // place. With "refuse" the early return leaves the item untouched.
        if (text == "fail")
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    void DoNotify() override { Log().push_back("DoNotify"); }
    // Makes a new string on each call, which passes to the caller.
    PMString* CreateName() override { return new PMString("Set Test Value"); }
};

// Makes a new test object in the target database (item list's database) and deletes the
// first item; the created UID is logged.
class TestNewObjectCmd final : public Command
{
public:
    explicit TestNewObjectCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override
    {
        IDataBase* database = GetTarget();
        // Without a target database nothing is made, deleted or logged, and no error is set.
        if (!database)
            return;
        // The new object is made before the first item is deleted, so that item's UID is still
        // taken when the new one is handed out.
        const UID uid = database->NewUID(kTestObjectBoss);
        InterfacePtr<ITestValues> values(database, uid, IID_ITESTVALUES);
        if (values)
            values->SetNumber(42);
        const UIDList* items = GetItemList();
        if (items && !items->IsEmpty())
            database->DeleteUID(items->At(0));
        Log().push_back("New " + std::to_string(uid.Get()));
    }
};

// Logs every update: "change/protocol" and lazy ones "lazy protocol data".
class TestObserver final : public CPMUnknown<IObserver>
{
public:
    explicit TestObserver(IPMUnknown* boss) : CPMUnknown<IObserver>(boss) {}
    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void* changedBy) override
    {
        Log().push_back("Update " + std::to_string(change.Get()) + "/" + std::to_string(protocol.Get()) +
                        (changedBy ? " by" : ""));
        // Runs after the entry is logged and still inside Update, so a test can detach the
        // observer in the middle of a notification. Both members must be set: the hook is a plain
        // function pointer without captures and can find the subject through fSubject.
        if (fDetachOnUpdate && fSubject)
            fDetachOnUpdate(this);
    }
    // Attaching and detaching are left to the test, which has to do both itself.
    void AutoAttach() override {}
    void AutoDetach() override {}
    // The flag is only stored. Update and LazyUpdate log whatever its value, so skipping a
    // disabled observer is up to the sender.
    void SetEnabled(bool16 enabled) override { fEnabled = enabled; }
    bool16 IsEnabled() const override { return fEnabled; }
    void SetAttachIID(const PMIID& id) override { fIID = id; }
    PMIID GetAttachIID() const override { return fIID; }
    // Defined further down, because it needs the complete TestLazyData.
    void LazyUpdate(ISubject*, const PMIID& protocol, const LazyNotificationData* data) override;

    void (*fDetachOnUpdate)(TestObserver*) = nullptr;
    ISubject* fSubject = nullptr;

private:
    bool16 fEnabled = kTrue;
    PMIID fIID = IID_ITESTOBSERVER;
};

// Lazy data holding a list of numbers; combining appends.
class TestLazyData final : public LazyNotificationData
{
public:
    explicit TestLazyData(std::vector<int> numbers, int16 undoRedo = 0)
        : fNumbers(std::move(numbers)), fUndoRedo(undoRedo)
    {
    }
    // The cast is unchecked, so other must be a TestLazyData. Order and duplicates are kept: 1,2
    // combined with 2,3 reads "1,2,2,3".
    void Combine(const LazyNotificationData* other) override
    {
        const auto* data = static_cast<const TestLazyData*>(other);
        fNumbers.insert(fNumbers.end(), data->fNumbers.begin(), data->fNumbers.end());
    }
    // The copy takes the numbers but carries the undoRedo value passed in, not the one held here.
    // The caller receives a new object to own.
    LazyNotificationData* CreateCopy(int16 undoRedo) const override
    {
        return new TestLazyData(fNumbers, undoRedo);
    }
    bool16 IsEmpty() const override { return fNumbers.empty() ? kTrue : kFalse; }
    // Numbers 4 and 5 give "4,5"; with an undoRedo of 1 they give "4,5 again 1", which lets the
    // log tell a repeated notification from the first.
    std::string Text() const
    {
        std::string text;
        for (int number : fNumbers)
            text += (text.empty() ? "" : ",") + std::to_string(number);
        return fUndoRedo ? text + " again " + std::to_string(fUndoRedo) : text;
    }

private:
    std::vector<int> fNumbers;
    int16 fUndoRedo;
};

// Expects data to be a TestLazyData, as the cast is unchecked; another kind of lazy data must not
// be sent to this observer.
inline void TestObserver::LazyUpdate(ISubject*, const PMIID& protocol, const LazyNotificationData* data)
{
    Log().push_back("LazyUpdate " + std::to_string(protocol.Get()) + " " +
                    static_cast<const TestLazyData*>(data)->Text());
}

inline void RegisterTestObjects(Host::ObjectModel& model)
{
    // Static because the model is given the address of each node, which must stay valid after this
    // function returns. Later calls, for a restarted host, pass the same nodes again.
    static const ImplementationRegistration nodes[] = {
        MakePersistentImplementationRegistration<TestValues>(kTestValuesImpl),
        MakeImplementationRegistration<TestLifetime>(kTestLifetimeImpl),
        MakeImplementationRegistration<TestSetValueCmd>(kTestSetValueCmdImpl),
        MakePersistentImplementationRegistration<TestGreedyReader>(kTestGreedyReaderImpl),
        MakePersistentImplementationRegistration<TestShortReader>(kTestShortReaderImpl),
        MakeImplementationRegistration<TestObserver>(kTestObserverImpl),
        MakeImplementationRegistration<TestNewObjectCmd>(kTestNewObjectCmdImpl),
    };
    for (const ImplementationRegistration& node : nodes)
        model.RegisterImplementation(kTestPluginID, &node, nullptr);
    // The test object sets the greedy and the short reader beside TestValues, so a stream that did
    // not keep their data apart could hand TestValues the wrong values. The subject and string
    // data implementations are named here but are not among the nodes above, so the model has to
    // get them elsewhere.
    const Host::ClassDefinition classes[] = {
        {kTestObjectBoss,
         kInvalidClass,
         kTestPluginID,
         "kTestObjectBoss",
         {{IID_ITESTGREEDY, kTestGreedyReaderImpl, kTestPluginID},
          {IID_ITESTVALUES, kTestValuesImpl, kTestPluginID},
          {IID_ITESTSHORT, kTestShortReaderImpl, kTestPluginID},
          {IID_ITESTLIFETIME, kTestLifetimeImpl, kTestPluginID},
          {IID_ISUBJECT, kSubjectImpl, kTestPluginID}}},
        {kTestSetValueCmdBoss,
         kInvalidClass,
         kTestPluginID,
         "kTestSetValueCmdBoss",
         {{IID_ICOMMAND, kTestSetValueCmdImpl, kTestPluginID},
          {IID_ISTRINGDATA, kStringDataImpl, kTestPluginID}}},
        {kTestNewObjectCmdBoss,
         kInvalidClass,
         kTestPluginID,
         "kTestNewObjectCmdBoss",
         {{IID_ICOMMAND, kTestNewObjectCmdImpl, kTestPluginID}}},
        {kTestObserverBoss,
         kInvalidClass,
         kTestPluginID,
         "kTestObserverBoss",
         {{IID_ITESTOBSERVER, kTestObserverImpl, kTestPluginID}}},
        {kTestDerivedBoss,
         kTestObjectBoss,
         kTestPluginID,
         "kTestDerivedBoss",
         {{IID_ISTRINGDATA, kPersistStringDataImpl, kTestPluginID}}},
    };
    // Classes are defined in array order, which puts kTestObjectBoss ahead of kTestDerivedBoss,
    // the class that names it as parent.
    for (const Host::ClassDefinition& definition : classes)
        model.DefineClass(definition, nullptr);
}
} // namespace HostTest
