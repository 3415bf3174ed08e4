/*
 * Sends a signal to responders that log what they are told, and checks who is called, in which
 * order and with what result. Each test first defines responder classes in a chosen order and
 * starts the services, then creates a signal object and signals a service ID. The responders find
 * their way to the signal through a shared service provider that answers the same ID. The log kept
 * by the host's test support is the one record the responders write to.
 */
#include <gtest/gtest.h>

#include "CResponder.h"
#include "CServiceProvider.h"
#include "IObjectModel.h"
#include "ISignalMgr.h"
#include "InterfacePtr.h"
#include "support/HostFixture.h"

namespace
{
// These IDs only have to agree with each other within this file: the implementations are
// registered under them and the classes below refer to them.
constexpr PluginID kSignalPlugIn{0x7D1000};
constexpr ServiceID kTestSignal{0x7D1001};
constexpr ImplementationID kPassingResponderImpl{0x7D1101};
constexpr ImplementationID kFailingResponderImpl{0x7D1102};
constexpr ImplementationID kSignalProviderImpl{0x7D1103};
constexpr ClassID kPassingResponderBoss{0x7D1201};
constexpr ClassID kFailingResponderBoss{0x7D1202};
constexpr ClassID kSignalBoss{0x7D1203};

// Leaves the signal's result alone, which lets the signal go on to the next responder. It logs
// both calls, so a test can see whether it was told of a later failure.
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
    // Setting a result other than success is what stops the signal, and that same code is what the
    // signaller gets back, here kCancel.
    void Respond(ISignalMgr* signal) override
    {
        HostTest::Log().push_back("fail responds");
        signal->SetSignalResult(kCancel);
    }
};

// Ties a responder class to the signal. Both responder classes carry this one implementation, so
// both are found under kTestSignal.
class SignalProvider final : public CServiceProvider
{
public:
    explicit SignalProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kTestSignal; }
};

class Signals : public HostFixture
{
protected:
    // The order of the list is the order in which the classes are defined, and the tests expect
    // the responders to be called in that order. Call it once per test, before Signal.
    void DefineResponders(std::vector<ClassID> order)
    {
        // The nodes are handed over by address. Static storage keeps those addresses valid after
        // this method has returned, while the host is still in use.
        static const ImplementationRegistration nodes[] = {
            MakeImplementationRegistration<PassingResponder>(kPassingResponderImpl),
            MakeImplementationRegistration<FailingResponder>(kFailingResponderImpl),
            MakeImplementationRegistration<SignalProvider>(kSignalProviderImpl),
        };
        Host::ObjectModel& model = fRuntime->Objects();
        for (const ImplementationRegistration& node : nodes)
            model.RegisterImplementation(kSignalPlugIn, &node, nullptr);
        // Each responder class is the service provider plus one of the two responders. An ID other
        // than the passing one gets the failing responder.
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
        // Comes last, when the implementations and classes that the services are made from have
        // all been defined.
        fRuntime->StartServices();
    }
    ErrorCode Signal()
    {
        InterfacePtr<ISignalMgr> signal(static_cast<ISignalMgr*>(CreateObject(kSignalBoss, IID_ISIGNALMGR)));
        // A signal object that could not be made gives kFailure, which the tests can tell from the
        // kCancel they expect.
        return signal ? signal->SignalResponders(kTestSignal, 0) : kFailure;
    }
};

TEST_F(Signals, ASignalReachesItsRespondersInOrderAndAFailureIsToldToTheEarlierOnes)
{
    DefineResponders({kPassingResponderBoss, kFailingResponderBoss});
    EXPECT_EQ(Signal(), kCancel);
    // The passing responder had already answered when the other one failed, so it is called a
    // second time to be told.
    EXPECT_EQ(HostTest::Log(),
              (std::vector<std::string>{"pass responds", "fail responds", "pass told of the failure"}));
}

TEST_F(Signals, AFailureFirstStopsTheSignal)
{
    DefineResponders({kFailingResponderBoss, kPassingResponderBoss});
    EXPECT_EQ(Signal(), kCancel);
    // The passing responder comes after the failing one. It was never asked, so it is not told of
    // the failure either.
    EXPECT_EQ(HostTest::Log(), std::vector<std::string>{"fail responds"});
}
} // namespace
