/*
 * Pins down the growth, copying and removal rules of VArray, VStack and the project's own vector.
 * Capacities are compared as exact numbers, so a change of growth policy shows up here. Strings,
 * shared pointers and unique pointers serve as elements to reveal stale slots, missed destruction
 * and needless copies. The last group expects the process to die with the text of the violated
 * condition.
 */
#include "foundation/containers/VStack.h"
#include "foundation/containers/vector.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/TempProgramFolder.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using testing::ElementsAre;

template <class Range>
auto Listed(const Range& range)
{
    return std::vector(range.begin(), range.end());
}

VArray<std::string> Letters(std::string_view letters)
{
    // The step of 2 leaves "ab" in a full buffer, so the next Add has to reallocate.
    VArray<std::string> array(2);
    for (const char letter : letters)
        array.Add({letter});
    return array;
}

TEST(VArray, GrowsByItsStep)
{
    VArray<int> array;
    for (int i = 0; i < 17; ++i) {
        ASSERT_EQ(array.Add(i * i), i);
        ASSERT_EQ(array.GetCapacity(), i < 16 ? 16 : 32);
    }
    EXPECT_EQ(array[15], 225);

    // With a step of 0 the array cannot grow by itself: the one allocated slot is used, then Add
    // returns -1.
    VArray<int> fixed(0);
    ASSERT_TRUE(fixed.Allocate(1));
    EXPECT_EQ(fixed.Add(1), 0);
    EXPECT_EQ(fixed.Add(2), -1);
}

TEST(VArray, SetSizeAllocatesExactlyAndZeroFrees)
{
    VArray<std::string> array = Letters("ab");
    // The second argument replaces the growth step, which shows only after the buffer is freed:
    // the next Add allocates 7.
    ASSERT_TRUE(array.SetSize(3, 7));
    EXPECT_EQ(array.GetCapacity(), 3);
    ASSERT_TRUE(array.SetSize(1));
    // Slot 1 held "b" before the shrink and must come back as an empty string.
    ASSERT_TRUE(array.SetSize(2));
    EXPECT_THAT(Listed(array), ElementsAre("a", ""));

    ASSERT_TRUE(array.SetSize(0));
    EXPECT_EQ(array.GetCapacity(), 0);
    array.Add("c");
    EXPECT_EQ(array.GetCapacity(), 7);
}

TEST(VArray, TakesItsOwnElementsWhileItGrows)
{
    VArray<std::string> array = Letters("ab");
    // The argument lies in the buffer that this call replaces, so it has to be copied before the
    // old buffer goes.
    array.Add(array[0]);
    // Inserting a, b, a into itself at 1 gives a, a, b, a, b, a, so array[2] is "b" in the next
    // call.
    ASSERT_TRUE(array.InsertAt(1, array));
    ASSERT_TRUE(array.InsertAt(0, array[2]));
    EXPECT_THAT(Listed(array), ElementsAre("b", "a", "a", "b", "a", "b", "a"));
}

TEST(VArray, RemovesWithoutTouchingItsCopy)
{
    VArray<std::string> array = Letters("abcde");
    const VArray<std::string> copy = array;
    array.RemoveAt(1, 2);
    array.RemoveAt(0, 0);
    EXPECT_THAT(Listed(array), ElementsAre("a", "d", "e"));
    EXPECT_EQ(array.Find("c"), -1);
    EXPECT_EQ(copy.Find("c"), 2);
}

TEST(VArray, DestroysWhatItRemovesEvenWhenItKeepsTheBuffer)
{
    const auto shared = std::make_shared<int>();
    VArray<std::shared_ptr<int>> array;
    for (int i = 0; i < 20; ++i)
        array.Add(shared);
    array.RemoveAt(19);
    // The 19 elements left plus the local pointer make 20.
    EXPECT_EQ(shared.use_count(), 20);
    array.RemoveAll(false);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(array.GetCapacity(), 32);
}

TEST(VArray, ReportsExhaustedMemoryAndStaysAsItWas)
{
    const TempProgramFolder folder;
    const LogCapture log;
    VArray<std::string> array = Letters("ab");
    EXPECT_FALSE(array.SetSize(INT_MAX));
    EXPECT_FALSE(array.Allocate(INT_MAX));
    EXPECT_EQ(log.Text(), "<!> VArray::SetSize, Not enough memory!\n<!> VArray::Allocate, Not enough memory!\n");
    EXPECT_THAT(Listed(array), ElementsAre("a", "b"));
}

TEST(VStack, ReusesSlotsInLastInFirstOutOrder)
{
    VStack<std::unique_ptr<int>> stack;
    stack.Push(std::make_unique<int>(1));
    stack.Push(std::make_unique<int>(2));
    EXPECT_EQ(*stack.Pop(), 2);
    stack.Push(std::make_unique<int>(3));
    EXPECT_EQ(*stack.Peek(), 3);
    EXPECT_EQ(*stack.Pop(), 3);
    EXPECT_EQ(*stack.Pop(), 1);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(CommonVector, GrowsToFiveAndThenByHalfPlusThree)
{
    vector<int> numbers;
    for (int i = 0; i < 11; ++i) {
        numbers.push_back(i);
        // Growth is size + size / 2 + 3 once 5 is full: 5 + 2 + 3 = 10, then 10 + 5 + 3 = 18.
        ASSERT_EQ(numbers.capacity(), i < 5 ? 5u : i < 10 ? 10u : 18u);
    }
    EXPECT_EQ(*numbers.erase(numbers.begin() + 1, numbers.begin() + 8), 8);
    numbers.erase(numbers.begin() + 2);
    EXPECT_THAT(numbers, ElementsAre(0, 8, 10));
}

TEST(CommonVector, CopiesAreDeep)
{
    vector<std::string> words(2, "same");
    vector<std::string> copy;
    copy = words;
    words[0] = "changed";
    copy.erase(copy.begin(), copy.begin());
    EXPECT_THAT(copy, ElementsAre("same", "same"));
}

TEST(ArrayDeathTest, BadIndicesNameTheirCondition)
{
    EXPECT_DEATH(Letters("a")[1], "i >= 0 && i < m_iNumElem");
    EXPECT_DEATH(Letters("a").RemoveAt(0, 2), "iCount <= m_iNumElem");
    // The condition has no lower bound; -1 fails it because the comparison is unsigned.
    EXPECT_DEATH(vector<int>(1, 0)[-1], "pos < _cur_size");
    EXPECT_DEATH(VStack<int>().Pop(), "m_iStackPointer > 0");
}

} // namespace
