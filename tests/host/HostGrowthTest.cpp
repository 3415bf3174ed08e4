/*
 * Exercises host services from outside: signals and their responders, string formatting, the
 * script argument store, persistence of one implementation, and preference lookup. The signal
 * tests first define responder classes and start the services, then raise the signal and read the
 * shared log to see who was called and when. The remaining tests work directly on a string, the
 * session or a new document.
 */
#include <gtest/gtest.h>

#include "CResponder.h"
#include "IActiveContext.h"
#include "IDataBase.h"
#include "ISession.h"
#include "CServiceProvider.h"
#include "IObjectModel.h"
#include "IPMPersist.h"
#include "IPMStream.h"
#include "IScriptArgs.h"
#include "ISignalMgr.h"
#include "IStoryModificationRecord.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "PreferenceUtils.h"
#include "StreamUtil.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "database/Database.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

namespace
{
constexpr PluginID kSignalPlugIn{0x7D1000};
// Ties the two sides together: SignalProvider reports this service and Signal raises it.
constexpr ServiceID kTestSignal{0x7D1001};
constexpr ImplementationID kPassingResponderImpl{0x7D1101};
constexpr ImplementationID kFailingResponderImpl{0x7D1102};
constexpr ImplementationID kSignalProviderImpl{0x7D1103};
constexpr ClassID kPassingResponderBoss{0x7D1201};
constexpr ClassID kFailingResponderBoss{0x7D1202};
constexpr ClassID kSignalBoss{0x7D1203};

// Leaves the signal's result alone, so the signal moves on to the next responder. It logs the
// failure call as well, which shows whether it is told when a later responder fails.
class PassingResponder final : public CResponder
{
public:
    explicit PassingResponder(IPMUnknown* boss) : CResponder(boss) {}
    void Respond(ISignalMgr*) override { HostTest::Log().push_back("pass responds"); }
    void SignalFailed(ISignalMgr*) override { HostTest::Log().push_back("pass told of the failure"); }
};

class FailingResponder final : public CResponder
{
public:
    explicit FailingResponder(IPMUnknown* boss) : CResponder(boss) {}
    void Respond(ISignalMgr* signal) override
    {
        HostTest::Log().push_back("fail responds");
        // A result other than success stops the signal here and becomes what SignalResponders
        // returns.
        signal->SetSignalResult(kCancel);
    }
};

// Shared by both responder classes, which makes them providers of the same service.
class SignalProvider final : public CServiceProvider
{
public:
    explicit SignalProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kTestSignal; }
};

class HostGrowth : public HostFixture
{
protected:
    // Defines the responder classes in the given order, which is the order the signal later calls
    // them in. It must run before Signal, since that needs the signal class and the started
    // services.
    void DefineResponders(std::vector<ClassID> order)
    {
        // Static because the model receives the addresses of these entries, which have to stay
        // valid after this function returns.
        static const ImplementationRegistration nodes[] = {
            MakeImplementationRegistration<PassingResponder>(kPassingResponderImpl),
            MakeImplementationRegistration<FailingResponder>(kFailingResponderImpl),
            MakeImplementationRegistration<SignalProvider>(kSignalProviderImpl),
        };
        Host::ObjectModel& model = fRuntime->Objects();
        for (const ImplementationRegistration& node : nodes)
            model.RegisterImplementation(kSignalPlugIn, &node, nullptr);
        // The two classes differ only in their responder implementation; both use the same service
        // provider.
        for (const ClassID id : order)
            model.DefineClass({id,
                               kInvalidClass,
                               kSignalPlugIn,
                               "responder",
                               {{IID_IK2SERVICEPROVIDER, kSignalProviderImpl, kSignalPlugIn},
                                {IID_IRESPONDER,
                                 id == kPassingResponderBoss ? kPassingResponderImpl : kFailingResponderImpl,
                                 kSignalPlugIn}}},
                              nullptr);
        model.DefineClass({kSignalBoss,
                           kInvalidClass,
                           kSignalPlugIn,
                           "signal",
                           {{IID_ISIGNALMGR, kSignalMgrImpl, kSignalPlugIn}}},
                          nullptr);
        // Comes last, so that the providers defined above exist when the services start.
        fRuntime->StartServices();
    }
    ErrorCode Signal()
    {
        // If the object can't be created the result is kFailure, which differs from the kCancel
        // the tests expect, so a broken setup can't pass for a responder's refusal.
        InterfacePtr<ISignalMgr> signal(static_cast<ISignalMgr*>(CreateObject(kSignalBoss, IID_ISIGNALMGR)));
        return signal ? signal->SignalResponders(kTestSignal, 0) : kFailure;
    }
};

TEST_F(HostGrowth, ASignalReachesItsRespondersInOrderAndAFailureIsToldToTheEarlierOnes)
{
    // The first responder passes, the second sets kCancel, and then the first is told of the
    // failure. The one that failed is not told.
    DefineResponders({kPassingResponderBoss, kFailingResponderBoss});
    EXPECT_EQ(Signal(), kCancel);
    EXPECT_EQ(HostTest::Log(),
              (std::vector<std::string>{"pass responds", "fail responds", "pass told of the failure"}));
}

TEST_F(HostGrowth, AFailureFirstStopsTheSignal)
{
    DefineResponders({kFailingResponderBoss, kPassingResponderBoss});
    EXPECT_EQ(Signal(), kCancel);
    // The passing responder had not been reached, so it is neither asked to respond nor told of
    // the failure.
    EXPECT_EQ(HostTest::Log(), std::vector<std::string>{"fail responds"});
}

TEST(HostStringsOfTheHost, ParametersAndNumbers)
{
    // Inserted text is not scanned again: ^2 becomes the literal ^3 and stays so. The original ^3
    // has no argument and becomes empty, while ^8 and the bare carets are left as they are.
    PMString text("^1-^2-^3-^8-^-^");
    StringUtils::ReplaceStringParameters(&text, PMString("a"), PMString("^3"));
    EXPECT_EQ(text.GetUTF8String(), "a-^3--^8-^-^");
    // A null string is accepted and ignored.
    StringUtils::ReplaceStringParameters(nullptr);

    struct Case
    {
        double value;
        int32 decimals;
        bool16 dropZeros;
        bool16 dropPoint;
        const char* expected;
    };
    // The value 1.25 is exact in binary, so 1.3 shows that halves round away from zero, not to
    // even. Rounding -0.0001 to two decimals gives zero, which must lose its minus sign. With
    // zeros dropped but the point kept, 72 reads "72.".
    const Case cases[] = {{72.0, 7, 1, 1, "72"},
                          {72.5, 7, 1, 1, "72.5"},
                          {72.0, 7, 1, 0, "72."},
                          {1.25, 1, 0, 0, "1.3"},
                          {-0.0001, 2, 1, 1, "0"},
                          {3.0, 0, 0, 0, "3"},
                          {0.1234567891, 7, 0, 0, "0.1234568"}};
    for (const Case& c : cases)
    {
        // The leading character proves that the number is appended and does not replace the text.
        PMString number("=");
        number.AppendNumber(c.value, c.decimals, c.dropZeros, c.dropPoint);
        EXPECT_EQ(number.GetUTF8String(), std::string("=") + c.expected) << c.value;
    }
    PMString whole;
    whole.AppendNumber(int32(-42));
    // Two to the power of 40 doesn't fit in 32 bits, so this checks the 64-bit overload. It
    // follows -42 without a separator.
    whole.AppendNumber(int64(1) << 40);
    EXPECT_EQ(whole.GetUTF8String(), "-421099511627776");
}

TEST_F(HostGrowth, TheScriptArgumentStoreSavesAndRestoresInNests)
{
    Utils<IScriptArgs> store;
    ASSERT_TRUE(store);
    store->Set(PMString("a"), PMString("1"));
    // Each Save keeps a copy of the arguments to return to, and Restore goes back to the latest
    // one. The first copy holds a=1, the second a=2 and b=3.
    store->Save();
    store->Set(PMString("a"), PMString("2"));
    store->Set(PMString("b"), PMString("3"));
    store->Save();
    store->Set(PMString("c"), PMString("4"));
    // Drops c, which was set after the second Save, and leaves a=2 and b=3.
    store->Restore();
    EXPECT_EQ(store->GetArguments().size(), 2u);
    EXPECT_EQ(store->Get(PMString("a")).GetUTF8String(), "2");
    store->Restore();
    ASSERT_EQ(store->GetArguments().size(), 1u);
    EXPECT_EQ(store->Get(PMString("a")).GetUTF8String(), "1");
    // Get returns an empty string for an unknown name, so IsDefined is what tells a missing
    // argument from an empty one.
    EXPECT_FALSE(store->IsDefined(PMString("b")));
    EXPECT_TRUE(store->Get(PMString("b")).IsEmpty());
}

TEST_F(HostGrowth, PersistenceWritesAnImplementationBehindItsIDAndReadsOnlyThatOneBack)
{
    Host::Database* document = fRuntime->Documents().NewDocument(PMString("Story"));
    const UID story = document->NewUID(kTextStoryBoss);
    InterfacePtr<ITextModel> text(document, story, IID_ITEXTMODEL);
    text->Replace(0, 0, WideString("abc"));
    EXPECT_EQ(text->GetLength(), 4) << "the end character counts";
    InterfacePtr<IPMPersist> persist(document, story, IID_IPMPERSIST);
    InterfacePtr<IStoryModificationRecord> record(document, story, IID_ISTORYMODIFICATIONRECORD);
    EXPECT_FALSE(record->TextUnchanged());
    // The insertion above marked the text as changed. Reset takes the present state as the new
    // reference, which gives the later read a known value to overturn.
    record->Reset();
    EXPECT_TRUE(record->TextUnchanged());
    const ImplementationID id = persist->GetImplementation(IID_ISTORYMODIFICATIONRECORD);
    EXPECT_EQ(id, kStoryModificationRecordImpl);
    EXPECT_EQ(persist->GetImplementation(IID_ISUBJECT), kInvalidImpl) << "not persistent";

    std::vector<uint8> bytes;
    {
        // The writer is released at the end of this block, before the bytes are measured and
        // altered.
        InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
        EXPECT_EQ(persist->ReadWrite(writer, id), kSuccess);
    }
    ASSERT_EQ(bytes.size(), 20u);
    // Four 0xFF bytes are -1 as a signed 32-bit number in either byte order.
    bytes[8] = 0xFF, bytes[9] = 0xFF, bytes[10] = 0xFF, bytes[11] = 0xFF;
    // The stream holds the record's data, but the call asks for the text model, so the read must
    // fail and leave the record untouched.
    InterfacePtr<IPMStream> wrongID(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
    EXPECT_EQ(persist->ReadWrite(wrongID, kTextModelImpl), kFailure) << "the stored ID decides";
    EXPECT_TRUE(record->TextUnchanged());
    // A new stream is needed because the failed attempt has already read from the first one.
    InterfacePtr<IPMStream> reader(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
    // Cleared first, so that the flag seen afterwards can only come from the read.
    document->SetModified(kFalse);
    EXPECT_EQ(persist->ReadWrite(reader, id), kSuccess);
    EXPECT_FALSE(record->TextUnchanged()) << "-1 never agrees";
    EXPECT_TRUE(document->IsModified());
}

TEST_F(HostGrowth, PreferencesAreThoseOfTheSessionOrOfTheContextsDocument)
{
    InterfacePtr<IPMUnknown> session(QuerySessionPreferences(IID_ITEXTIMPORTPREFERENCES));
    EXPECT_TRUE(session);
    // Without a context the lookup falls back to the session and returns the very same object.
    EXPECT_EQ(InterfacePtr<IPMUnknown>(QueryPreferences(IID_ITEXTIMPORTPREFERENCES, nil)).get(),
              session.get());
    // The new document becomes the one the active context refers to, so the same interface is now
    // found on the document instead of the session.
    fRuntime->Documents().NewDocument(PMString("Front"));
    IActiveContext* context = GetExecutionContextSession()->GetActiveContext();
    InterfacePtr<IPMUnknown> document(QueryPreferences(IID_ITEXTIMPORTPREFERENCES, context));
    EXPECT_TRUE(document);
    EXPECT_NE(document.get(), session.get());
    // An interface the session's preferences don't have gives null.
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(QuerySessionPreferences(IID_ITEXTMODEL)));
}
} // namespace
