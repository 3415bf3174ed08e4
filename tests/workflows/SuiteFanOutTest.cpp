// How the selection suite's abstract part combines its concrete parts: the walk from the last
// part to the first, where it stops, the command sequence and the global error.
#include "support/HostFixture.h"

#include <string>
#include <vector>

#include "ErrorUtils.h"
#include "commands/CommandEngine.h"
#include "workflows/SuiteFanOut.h"

namespace
{
// A concrete part reduced to one answer; it notes its name, and the command nesting it saw, in
// the order it was asked.
class FakePart final : public IPMUnknown
{
public:
    // The log is held by reference and is shared by all parts of a test, which is what makes the
    // order of calls between parts visible.
    FakePart(std::string name, int32 answer, std::vector<std::string>& log) : fName(std::move(name)), fAnswer(answer), fLog(log) {}
    // A part gives out no interfaces, so the fan-out has to reach FakePart without a query for the
    // tests to work.
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    // AddRef and Release only count. Release never deletes, because fParts owns the part and the
    // tests read the count afterwards.
    void AddRef() const override { ++fReferences; }
    void Release() const override { --fReferences; }

    int32 Ask(int32 nesting) const
    {
        // "b@1" reads as: part b was asked while one command sequence was open.
        fLog.push_back(fName + "@" + std::to_string(nesting));
        return fAnswer;
    }
    // Starts at 1 for the fixture's own hold. Collection raises it to 2, and it must be back at 1
    // once the collection is gone.
    mutable int32 fReferences = 1;

private:
    std::string fName;
    int32 fAnswer;
    std::vector<std::string>& fLog;
};

class SuiteFanOut : public HostFixture
{
protected:
    // Parts named a, b, c ... with these answers, first to last; the collection takes one
    // reference of each.
    // Parts made for an earlier collection stay until the test ends: a collection may still
    // hold them.
    SuiteCollection Collection(const std::vector<int32>& answers)
    {
        std::vector<IPMUnknown*> entries;
        for (size_t i = 0; i < answers.size(); ++i)
        {
            // Held by unique_ptr, so a part keeps its address when fParts grows. The letters start
            // again at 'a' for each collection.
            fParts.push_back(std::make_unique<FakePart>(std::string(1, char('a' + i)), answers[i], fLog));
            fParts.back()->AddRef();
            entries.push_back(fParts.back().get());
        }
        return SuiteCollection(entries);
    }
    int32 Nesting() { return fRuntime->Commands().Nesting(); }
    std::string Log() const
    {
        std::string text;
        for (const std::string& entry : fLog)
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }

    // Members are destroyed in reverse order, so fLog goes before fParts; a part must not log from
    // a destructor.
    std::vector<std::unique_ptr<FakePart>> fParts;
    std::vector<std::string> fLog;
};

TEST_F(SuiteFanOut, QueriesWalkFromTheLastPartAndStopAtTheDecidingAnswer)
{
    struct Case
    {
        const char* selection;
        std::vector<int32> answers; // first part to last
        bool16 all;
        const char* allAsked;
        bool16 any;
        const char* anyAsked;
    };
    // Take answers {1, 1, 0}. Asking whether all agree stops at c, whose 0 already decides it.
    // Asking whether any agrees gets 0 from c, goes on to b, whose 1 decides it, and never reaches
    // a. With no parts all agree and none does.
    const Case cases[] = {
        {"nothing selected", {}, kTrue, "", kFalse, ""},
        {"one part that agrees", {1}, kTrue, "a@0", kTrue, "a@0"},
        {"one part that refuses", {0}, kFalse, "a@0", kFalse, "a@0"},
        {"all agree", {1, 1, 1}, kTrue, "c@0 b@0 a@0", kTrue, "c@0"},
        {"the last refuses", {1, 1, 0}, kFalse, "c@0", kTrue, "c@0 b@0"},
        {"the first refuses", {0, 1, 1}, kFalse, "c@0 b@0 a@0", kTrue, "c@0"},
        {"none agrees", {0, 0}, kFalse, "b@0", kFalse, "b@0 a@0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selection);
        {
            // The inner block ends the collection's life before the references are counted below.
            SuiteCollection parts = Collection(c.answers);
            fLog.clear();
            EXPECT_EQ(AllSuitesAgree<FakePart>(parts, [&](const FakePart* p) { return p->Ask(Nesting()) != 0; }), c.all);
            EXPECT_EQ(Log(), c.allAsked);
            fLog.clear();
            EXPECT_EQ(AnySuiteAgrees<FakePart>(parts, [&](const FakePart* p) { return p->Ask(Nesting()) != 0; }), c.any);
            EXPECT_EQ(Log(), c.anyAsked);
        }
        // fParts also holds the parts of earlier rows, so their counts are checked again here.
        for (const auto& part : fParts)
            EXPECT_EQ(part->fReferences, 1) << "the collection gives back its references";
    }
}

TEST_F(SuiteFanOut, ModelChangesRunInOneSequenceAndLeaveTheirCodeAsTheGlobalError)
{
    struct Case
    {
        const char* selection;
        std::vector<int32> codes; // first part to last
        ErrorCode result;
        const char* asked;
    };
    // "@1" shows that the part ran inside the sequence. In the last row b succeeds with 0, then a
    // returns 1, which is the value expected as kFailure; being the first part, a is asked last.
    const Case cases[] = {
        {"nothing selected: no sequence", {}, kSuccess, ""},
        {"all succeed", {0, 0}, kSuccess, "b@1 a@1"},
        {"the last fails: the other is not called", {0, 5}, 5, "b@1"},
        {"the first fails after the last succeeded", {1, 0}, kFailure, "b@1 a@1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selection);
        SuiteCollection parts = Collection(c.codes);
        fLog.clear();
        // A leftover code that no part returns. If it survives, the global error was not touched;
        // after a run that succeeds it must have become kSuccess.
        ErrorUtils::PMSetGlobalErrorCode(77);
        const ErrorCode result =
            ProcessAllSuites<FakePart>(parts, [&](const FakePart* p) { return ErrorCode(p->Ask(Nesting())); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Log(), c.asked);
        EXPECT_EQ(Nesting(), 0) << "the sequence is closed";
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), c.codes.empty() ? 77 : c.result)
            << "nothing is touched without a part";
        // Keeps this row's code from reaching whatever runs next.
        ErrorUtils::PMClearGlobalError();
    }
}

TEST_F(SuiteFanOut, APartsMessageStaysWithItsCode)
{
    SuiteCollection parts = Collection({0, 5});
    const PMString message("the document is locked", PMString::kDontTranslateDuringCall);
    // A different code is set beforehand, so finding 5 afterwards proves that it was replaced.
    ErrorUtils::PMSetGlobalErrorCode(3);
    EXPECT_EQ(ProcessAllSuites<FakePart>(parts,
                                         [&](const FakePart* p) {
                                             const ErrorCode code = p->Ask(Nesting());
                                             // The part sets code and message itself before it
                                             // returns. The fan-out then has the same code to
                                             // leave as the global error, and must do so without
                                             // losing the message.
                                             if (code)
                                                 ErrorUtils::PMSetGlobalErrorCode(code, &message);
                                             return code;
                                         }),
              5);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 5);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString(), message);
}

TEST_F(SuiteFanOut, OpeningCompanionPDFsSetsTheFinalCodeOnceWithoutASequence)
{
    ErrorUtils::PMSetGlobalErrorCode(77);
    {
        // Unlike ProcessAllSuites, this variant writes the global error even with no parts: 77
        // becomes 0.
        SuiteCollection none = Collection({});
        EXPECT_EQ(ProcessEachSuiteOnce<FakePart>(none, [&](const FakePart* p) { return ErrorCode(p->Ask(Nesting())); }),
                  kSuccess);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "0 is set too";
    }
    // c answers 0, b answers 3 and ends the walk, so a is not asked. "@0" in the log shows that no
    // sequence was open.
    SuiteCollection parts = Collection({0, 3, 0});
    fLog.clear();
    EXPECT_EQ(ProcessEachSuiteOnce<FakePart>(parts, [&](const FakePart* p) { return ErrorCode(p->Ask(Nesting())); }), 3);
    EXPECT_EQ(Log(), "c@0 b@0");
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 3);
}

TEST_F(SuiteFanOut, OptionsAreAskedOfTheOnlyPartAndOfNoneWhenThereAreSeveral)
{
    // Both parts would agree if asked, so kFalse together with an empty log shows that the number
    // of parts alone decides.
    for (const std::vector<int32>& answers : {std::vector<int32>{}, std::vector<int32>{1, 1}})
    {
        SuiteCollection parts = Collection(answers);
        fLog.clear();
        EXPECT_EQ(OnlySuiteAgrees<FakePart>(parts, [&](const FakePart* p) { return p->Ask(Nesting()) != 0; }), kFalse);
        EXPECT_EQ(Log(), "");
    }
    // With exactly one part its answer is passed on, whether yes or no.
    for (const int32 answer : {1, 0})
    {
        SuiteCollection one = Collection({answer});
        EXPECT_EQ(OnlySuiteAgrees<FakePart>(one, [&](const FakePart* p) { return p->Ask(Nesting()) != 0; }),
                  answer ? kTrue : kFalse);
    }
}
} // namespace
