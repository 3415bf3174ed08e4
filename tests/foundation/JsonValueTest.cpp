/*
 * These tests pin down the storage rules of JsonValue: which form a string takes, who frees its
 * buffer, what a lookup yields on a miss, and how keys are cut. Each test builds its own values
 * through the public setters and reads them back. Ownership is checked by taking a live-block
 * count first and comparing later counts with it, so inner scopes matter: the values must be
 * destroyed before the final count. Pointer comparisons tell shared or borrowed text from a copy,
 * where equal content would not.
 */
#include "foundation/JsonValue.h"

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/CountedBlock.h"
#include "memory/AllocatorStats.h"

namespace
{
// Tells three string forms apart. Owned alone means inline text, both bits mean a block the value
// frees itself, and the block bit alone means a block it uses without owning.
constexpr uint16 kStringFormMask = kJsonOwnsStorage | kJsonBlockString;

JsonValue StringValue(const std::string& text)
{
    JsonValue value;
    value.SetString(text.data(), static_cast<int64>(text.size()));
    return value;
}

// A read-only lookup must not change the value, so a miss is answered with one shared null object.
// The tests compare addresses, because a freshly made null would pass a check of the kind alone.
TEST(JsonValue, ReadOnlyLookupsMissWithTheSharedNull)
{
    JsonValue array(kJsonArray);
    array.GetOrAppendElement(0).SetInt64(1);
    JsonValue object(kJsonObject);
    object.GetOrAddMember("a").SetInt64(1);
    // The array holds copies, so the checks after the loop, on the original array and object, also
    // show that copying left them intact.
    const JsonValue values[] = {array, StringValue("a"), JsonValue(), object};
    for (const JsonValue& value : values)
    {
        EXPECT_EQ(&value.FindMember("b"), &kJsonSharedNull);
        EXPECT_EQ(&value.GetElement(7), &kJsonSharedNull);
    }
    // Asking with the wrong sort of lookup is a miss too: a key on an array, an index on an
    // object.
    EXPECT_EQ(&array.FindMember("a"), &kJsonSharedNull);
    EXPECT_EQ(&object.GetElement(0), &kJsonSharedNull);
    EXPECT_EQ(object.FindMember("a").GetInt64(), 1);
    EXPECT_EQ(array.GetElement(0).GetInt64(), 1);
}

TEST(JsonValue, ChangingLookupsTurnOtherKindsIntoContainers)
{
    JsonValue values[3];
    values[0].GetOrAppendElement(0).SetInt64(1);
    // A length of -1 makes the setter take the text up to its terminator. The three values are now
    // an array, a string in a block and a null.
    values[1].SetString("some text that is long enough for a block", -1);
    for (JsonValue& value : values)
    {
        value.GetOrAddMember("new").SetBool(true);
        ASSERT_EQ(value.GetKind(), kJsonObject);
        // A count of 1 shows that the old array element was dropped and not carried over into the
        // object.
        EXPECT_EQ(value.GetCount(), 1u);
        EXPECT_TRUE(value.FindMember("new").IsTrue());
    }

    JsonValue array(kJsonArray);
    // An index past the end appends exactly one element and does not pad: index 5 on an empty
    // array creates element 0, which the later call with index 0 finds again.
    JsonValue& appended = array.GetOrAppendElement(5);
    EXPECT_EQ(appended.GetKind(), kJsonNull);
    EXPECT_EQ(array.GetCount(), 1u);
    EXPECT_EQ(&array.GetOrAppendElement(0), &appended);

    JsonValue object(kJsonObject);
    JsonValue& first = object.GetOrAddMember("k");
    first.SetInt64(4);
    EXPECT_EQ(object.GetOrAddMember("k").GetInt64(), 4);
    EXPECT_EQ(object.GetCount(), 1u);
}

TEST(JsonValue, StringsUpTo29BytesStayInlineAndLongerOnesGoToAnOwnedBlock)
{
    // Taken before the values exist. The expected rise of one below is for the 30-byte text; the
    // 29-byte and empty ones need no block.
    const int64 blocksBefore = HostAllocatorStats::LiveBlocks();
    const std::string inlineText(29, 'i');
    const std::string blockText(30, 'b');
    JsonValue inlineValue = StringValue(inlineText);
    JsonValue blockValue = StringValue(blockText);
    JsonValue empty = StringValue("");

    EXPECT_EQ(inlineValue.GetKindWord() & kStringFormMask, kJsonOwnsStorage);
    EXPECT_EQ(blockValue.GetKindWord() & kStringFormMask, kStringFormMask);
    EXPECT_EQ(inlineValue.GetString(), inlineText);
    EXPECT_EQ(blockValue.GetString(), blockText);
    EXPECT_EQ(empty.GetString(), "");
    // The length byte doubles as the terminator of a full inline string.
    EXPECT_EQ(inlineValue.GetString().data()[29], '\0');
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore + 1);

    JsonValue fromUnits;
    fromUnits.SetStringUtf16(u"caf\u00e9", -1);
    EXPECT_EQ(fromUnits.GetString(), "caf\xC3\xA9");
    EXPECT_EQ(fromUnits.GetKindWord() & kStringFormMask, kJsonOwnsStorage);
    // The form follows the UTF-8 size and not the number of units: 20 units would fit inline, but
    // their 40 bytes do not.
    const std::u16string accents(20, u'\u00e9'); // 40 bytes of UTF-8
    fromUnits.SetStringUtf16(accents.data(), static_cast<int64>(accents.size()));
    EXPECT_EQ(fromUnits.GetKindWord() & kStringFormMask, kStringFormMask);
    EXPECT_EQ(fromUnits.GetString().size(), 40u);
}

// A surrogate without its other half is kept as '?' wherever it stands, the end included.
TEST(JsonValue, LoneSurrogatesInUtf16TextBecomeQuestionMarks)
{
    const std::u16string longText(40, u'x');
    struct Case
    {
        std::u16string units;
        std::string expected;
    };
    // The literal in the first case is split so that the hex escape does not swallow the letters
    // "cd" as further digits. The cases with 28 and 29 leading letters give 29 and 30 bytes with
    // the '?', one on each side of the inline limit. In the last case the valid pair becomes one
    // four-byte character and only the unit after it is replaced.
    const Case cases[] = {
        {u"ab\xD800" u"cd", "ab?cd"},
        {u"ab\xDC00", "ab?"},
        {u"ab\xD800", "ab?"},
        {std::u16string(1, u'\xD800'), "?"},
        {u"caf\u00e9\xDBFF", "caf\xC3\xA9?"},
        {std::u16string(28, u'x') + u"\xD800", std::string(28, 'x') + "?"},
        {std::u16string(29, u'x') + u"\xD800", std::string(29, 'x') + "?"},
        {longText + u"\xD800", std::string(40, 'x') + "?"},
        {longText + u"\xD83D\xDE00\xD800", std::string(40, 'x') + "\xF0\x9F\x98\x80?"},
    };
    for (const Case& c : cases)
    {
        JsonValue value;
        value.SetStringUtf16(c.units.data(), static_cast<int64>(c.units.size()));
        EXPECT_EQ(value.GetString(), c.expected) << c.expected;
        EXPECT_EQ(value.GetString().data()[c.expected.size()], '\0');
    }
}

TEST(JsonValue, KeysAreStoredCutTo31Bytes)
{
    JsonValue object(kJsonObject);
    const std::string key31(31, 'k');
    // The cut drops the nine digits and leaves 31 times 'x' as the stored key.
    const std::string key40 = std::string(31, 'x') + "123456789";
    object.GetOrAddMember(key31).SetInt64(31);
    object.GetOrAddMember(key40).SetInt64(40);
    const JsonMember* members = object.GetMembers();
    EXPECT_EQ(members[0].GetKey(), key31);
    EXPECT_EQ(members[0].key[31], '\0');
    EXPECT_EQ(members[1].GetKey(), key40.substr(0, 31));
    EXPECT_TRUE(object.HasMember(key31));
    // A cut key is not found again by its full text: each call appends.
    EXPECT_FALSE(object.HasMember(key40));
    // The lookup compares the full 40 bytes with the stored 31, misses, and adds a third member
    // whose stored key equals that of the second.
    object.GetOrAddMember(key40);
    EXPECT_EQ(object.GetCount(), 3u);
    // With duplicate keys the first one wins: 40 comes from the second member, while the one just
    // appended is still null.
    EXPECT_EQ(object.FindMember(key40.substr(0, 31)).GetInt64(), 40);
}

TEST(JsonValue, KeysAreCutAtACharacterBoundary)
{
    struct Case
    {
        std::string key;
        size_t kept;
    };
    // With 30 letters before a two-byte character, a plain cut at 31 would keep only its first
    // byte, so the cut moves back to 30. The last key consists of continuation bytes with no lead
    // byte to move back to, so it is cut at the full 31.
    const Case cases[] = {
        {std::string(30, 'a') + "\xC3\xA9" + "tail", 30},           // two-byte character across the cut
        {std::string(29, 'a') + "\xE2\x82\xAC" + "tail", 29},       // three bytes, two inside
        {std::string(28, 'a') + "\xF0\x9F\x98\x80" + "tail", 28},   // four bytes, three inside
        {std::string(29, 'a') + "\xC3\xA9", 31},                    // not cut at all
        {std::string(31, 'a') + "\xC3\xA9", 31},                    // the cut falls between characters
        {std::string(29, 'a') + "\xC3\xA9" + "tail", 31},            // ... after a whole character
        {std::string(40, '\x80'), 31},                               // no character to keep whole
    };
    for (const Case& c : cases)
    {
        JsonValue object(kJsonObject);
        object.GetOrAddMember(c.key).SetInt64(1);
        const JsonMember& member = object.GetMembers()[0];
        EXPECT_EQ(member.GetKey(), c.key.substr(0, c.kept)) << c.key;
        EXPECT_EQ(member.key[c.kept], '\0');
    }
}

TEST(JsonValue, CopiesShareWhatTheyDoNotOwnAndDuplicateOwnedBlocks)
{
    const std::string text(64, 's');
    // Allocated before the baseline count, so it is part of that count. The test keeps ownership
    // and frees it at the end.
    CountedBlock* shared = NewCountedBlock(text.size(), text.data());
    const int64 blocksBefore = HostAllocatorStats::LiveBlocks();
    {
        JsonValue borrowed;
        // The value only points at the characters, so the text has to outlive it and its copies.
        borrowed.SetStringRefView(text);
        JsonValue inShared;
        inShared.ShareStringBlock(shared);
        JsonValue owned = StringValue(text);

        const JsonValue borrowedCopy(borrowed);
        const JsonValue sharedCopy(inShared);
        const JsonValue ownedCopy(owned);
        EXPECT_EQ(borrowedCopy.GetString().data(), text.data());
        EXPECT_EQ(sharedCopy.GetString().data(), shared->Chars());
        EXPECT_NE(ownedCopy.GetString().data(), owned.GetString().data());
        EXPECT_EQ(ownedCopy.GetString(), text);
        EXPECT_EQ(borrowedCopy.GetKindWord(), borrowed.GetKindWord());
        EXPECT_EQ(sharedCopy.GetKindWord(), inShared.GetKindWord());
        // The two new blocks belong to the owned string and its copy; the borrowed and shared
        // values add none.
        EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore + 2);
    }
    // Back at the baseline, which includes the shared block: neither value using it has freed it.
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore);
    FreeCountedBlock(shared);
}

TEST(JsonValue, ReleasedBlockOutlivesTheValueAndAdoptedBlockDoesNot)
{
    const int64 blocksBefore = HostAllocatorStats::LiveBlocks();
    const std::string text(100, 'r');
    CountedBlock* released = nullptr;
    {
        JsonValue value = StringValue(text);
        // Release hands the duty to free the block to the caller, yet the value goes on reading
        // its text from it. A second call returns null, since there is no ownership left to give.
        released = value.ReleaseStringBlock();
        ASSERT_NE(released, nullptr);
        EXPECT_EQ(value.GetString(), text);
        EXPECT_EQ(value.GetKindWord() & kStringFormMask, kJsonBlockString);
        EXPECT_EQ(value.ReleaseStringBlock(), nullptr);
    }
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore + 1);
    EXPECT_EQ(std::string(released->Chars(), released->length), text);
    {
        JsonValue value;
        // Adopting reverses the release: the value now frees the block when the scope ends, so the
        // test must not free it as well.
        value.AdoptStringBlock(released);
        EXPECT_EQ(value.GetString(), text);
    }
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore);

    JsonValue inlineValue = StringValue("short");
    EXPECT_EQ(inlineValue.ReleaseStringBlock(), nullptr);
    JsonValue emptyBlock;
    emptyBlock.AdoptStringBlock(nullptr);
    EXPECT_EQ(emptyBlock.GetString(), "");
}

TEST(JsonValue, GetInt64RoundsHalvesAwayFromZeroAndClamps)
{
    struct Case
    {
        JsonValue value;
        int64 expected;
    };
    // The values start as null and are filled in by index below, in the same order as the expected
    // numbers.
    Case cases[] = {{{}, 3}, {{}, -3}, {{}, INT64_MAX}, {{}, INT64_MAX}, {{}, INT64_MIN},
                    {{}, 0}, {{}, 7},  {{}, 0},         {{}, 0}};
    cases[0].value.SetDouble(2.5);
    cases[1].value.SetDouble(-2.5);
    cases[2].value.SetUInt64(UINT64_MAX);
    // This is 2 to the power 63, one more than INT64_MAX, where a plain cast to int64 would be
    // undefined.
    cases[3].value.SetDouble(9223372036854775808.0);
    cases[4].value.SetDouble(-1e300);
    cases[5].value.SetDouble(std::nan(""));
    cases[6].value.SetInt64(7);
    // Text is not parsed as a number and true does not count as 1; both read as 0.
    cases[7].value.SetString("12", -1);
    cases[8].value.SetBool(true);
    for (const Case& c : cases)
        EXPECT_EQ(c.value.GetInt64(), c.expected) << c.value.GetDouble();
}

TEST(JsonValue, IsEmptyOnlyForNullAndEmptyContainers)
{
    JsonValue filled(kJsonArray);
    // The element is itself null, but it still makes the array non-empty.
    filled.GetOrAppendElement(0);
    EXPECT_TRUE(JsonValue().IsEmpty());
    EXPECT_TRUE(JsonValue(kJsonObject).IsEmpty());
    EXPECT_TRUE(JsonValue(kJsonArray).IsEmpty());
    EXPECT_FALSE(JsonValue(kJsonString).IsEmpty());
    EXPECT_FALSE(JsonValue(kJsonFalse).IsEmpty());
    EXPECT_FALSE(JsonValue(kJsonInt64).IsEmpty());
    EXPECT_FALSE(filled.IsEmpty());
}

TEST(JsonValue, RemovalKeepsTheOtherMembersInOrder)
{
    JsonValue object(kJsonObject);
    const char* keys[] = {"a", "b", "c", "d"};
    // Each text is 41 bytes and so lives in its own block; closing the gap after a removal has to
    // carry that ownership along intact.
    for (int i = 0; i < 4; ++i)
        object.GetOrAddMember(keys[i]).SetString((std::string(40, 'v') + keys[i]).c_str(), -1);
    EXPECT_FALSE(object.RemoveMember("x"));
    EXPECT_EQ(object.GetCount(), 4u);
    EXPECT_TRUE(object.RemoveMember("a"));
    // Once "a" is gone the order is b, c, d, so index 1 is "c". Index 9 is past the end and
    // changes nothing.
    object.EraseMemberAt(1); // "c"
    object.EraseMemberAt(9);
    ASSERT_EQ(object.GetCount(), 2u);
    EXPECT_EQ(object.GetMembers()[0].GetKey(), "b");
    EXPECT_EQ(object.GetMembers()[1].GetKey(), "d");
    EXPECT_EQ(object.FindMember("d").GetString(), std::string(40, 'v') + "d");
    EXPECT_TRUE(object.RemoveMember("b"));
    EXPECT_TRUE(object.RemoveMember("d"));
    EXPECT_TRUE(object.IsEmpty());
}

// A value assigned a copy or a move of one of its own members.
TEST(JsonValue, AssigningFromAPartOfItselfIsSafe)
{
    const std::string longText(50, 'L');
    JsonValue document(kJsonObject);
    JsonValue& inner = document.GetOrAddMember("inner");
    inner.GetOrAddMember("text").SetString(longText.c_str(), -1);
    inner.GetOrAddMember("list").GetOrAppendElement(0).SetString(longText.c_str(), -1);
    document.GetOrAddMember("other").SetInt64(1);

    JsonValue copied(document);
    // The source lives inside the content being replaced, so it has to be secured before the old
    // members are destroyed.
    copied.AssignCopy(copied.FindMember("inner"));
    EXPECT_EQ(copied.GetCount(), 2u);
    EXPECT_EQ(copied.FindMember("text").GetString(), longText);

    JsonValue list(document.FindMember("inner").FindMember("list"));
    list.AssignCopy(list.GetElement(0));
    EXPECT_EQ(list.GetString(), longText);

    JsonValue moved(document);
    // The same hazard two levels down: the list is a part of the object that the move discards.
    moved.AssignMove(moved.GetOrAddMember("inner").GetOrAddMember("list"));
    ASSERT_EQ(moved.GetKind(), kJsonArray);
    EXPECT_EQ(moved.GetElement(0).GetString(), longText);

    JsonValue self(document);
    self.AssignCopy(self);
    EXPECT_EQ(self.FindMember("other").GetInt64(), 1);
    JsonValue text = StringValue(longText);
    const std::string_view own = text.GetString();
    // The source range lies within the value's own block, which therefore cannot be freed before
    // the 35 bytes from offset 10 are read.
    text.SetString(own.data() + 10, 35);
    EXPECT_EQ(text.GetString(), longText.substr(10, 35));
}

TEST(JsonValue, MovesHandOverContentAndSwapExchanges)
{
    const int64 blocksBefore = HostAllocatorStats::LiveBlocks();
    const std::string longText(80, 'm');
    {
        JsonValue array(kJsonArray);
        array.GetOrAppendElement(0).SetInt64(9);
        JsonValue taken(std::move(array));
        // A moved-from array remains a usable, empty array, while a moved-from string gives up its
        // ownership bit so that the block is not freed twice.
        EXPECT_EQ(array.GetKind(), kJsonArray);
        EXPECT_EQ(array.GetCount(), 0u);
        EXPECT_EQ(taken.GetElement(0).GetInt64(), 9);

        JsonValue text = StringValue(longText);
        JsonValue takenText(std::move(text));
        EXPECT_EQ(takenText.GetString(), longText);
        EXPECT_EQ(text.GetKindWord() & kJsonOwnsStorage, 0);

        takenText.Swap(taken);
        EXPECT_EQ(takenText.GetKind(), kJsonArray);
        EXPECT_EQ(taken.GetString(), longText);
        EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore + 1);
    }
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore);

    JsonValue keep(kJsonObject);
    keep.GetOrAddMember("a");
    // Setting the kind a value already has keeps its content; changing to another kind discards
    // it.
    keep.SetKind(kJsonObject);
    EXPECT_EQ(keep.GetCount(), 1u);
    keep.SetKind(kJsonArray);
    EXPECT_EQ(keep.GetCount(), 0u);
}

TEST(JsonValue, IteratorsWalkEntriesAndGiveKeys)
{
    JsonValue object(kJsonObject);
    object.GetOrAddMember("one").SetInt64(1);
    object.GetOrAddMember("two").SetInt64(2);
    std::string seen;
    for (JsonIterator it = object.GetBegin(); !it.IsEqual(object.GetEnd()); it.Advance())
        seen += std::string(it.GetKey().GetString()) + "=" + std::to_string(it.GetValue().GetInt64()) + ";";
    EXPECT_EQ(seen, "one=1;two=2;");

    JsonValue array(kJsonArray);
    array.GetOrAppendElement(0).SetInt64(10);
    array.GetOrAppendElement(1).SetInt64(20);
    JsonIterator it = array.GetBegin();
    it.Advance();
    // For arrays the key is the position, given as an integer value.
    EXPECT_EQ(it.GetKey().GetKind(), kJsonInt64);
    EXPECT_EQ(it.GetKey().GetInt64(), 1);
    EXPECT_EQ(it.GetValue().GetInt64(), 20);
    JsonIterator copy(array.GetBegin());
    copy.Assign(it);
    EXPECT_TRUE(copy.IsEqual(it));
    it.Advance();
    EXPECT_TRUE(it == array.GetEnd());
    // At the end position the value is the shared null, not a read past the last element.
    EXPECT_EQ(&it.GetValue(), &kJsonSharedNull);

    const JsonValue scalar = StringValue("x");
    // A scalar has nothing to walk: begin equals end, so a loop over it runs zero times.
    EXPECT_TRUE(scalar.GetBegin().IsEqual(scalar.GetEnd()));
    EXPECT_EQ(scalar.GetBegin().GetContainer(), &kJsonSharedNull);
    EXPECT_EQ(scalar.GetBegin().GetKey().GetKind(), kJsonNull);
}
} // namespace
