/*
 * Exercises two linked lists: VList2, which stores values and recycles its nodes, and VList, which
 * stores pointers and works only between Init and Release. For VList2, Walk compares the forward
 * and backward orders with the count, so a broken link in either direction is noticed.
 */
#include "foundation/containers/VList.h"
#include "foundation/containers/VList2.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;

VList2<int> CountTo(int last)
{
    VList2<int> list(2);
    for (int i = 1; i <= last; ++i)
        list.AddTail(i);
    return list;
}

/// The elements from head to tail, after checking that the backward links and the count agree.
std::vector<int> Walk(const VList2<int>& list)
{
    std::vector<int> backward;
    // GetPrev returns the element and moves the position towards the head; a null position ends
    // the loop.
    for (auto position = list.GetTailPosition(); position;)
        backward.insert(backward.begin(), list.GetPrev(position));
    EXPECT_EQ(std::vector(list.begin(), list.end()), backward);
    EXPECT_EQ(list.GetCount(), std::ssize(backward));
    return backward;
}

TEST(VList2, LinksAndUnlinksAtTheEndsAndBetween)
{
    VList2<int> list = CountTo(3);
    // A null position means the head, so 10 lands before 1 and not after 3.
    list.InsertBefore(nullptr, 10);
    list.InsertBefore(list.GetHeadPosition(), 20);
    list.InsertBefore(list.Find(3), 30);
    EXPECT_THAT(Walk(list), ElementsAre(20, 10, 1, 2, 30, 3));

    EXPECT_EQ(list.RemoveHead(), 20);
    EXPECT_EQ(list.RemoveTail(), 3);
    list.RemoveIf([](int value) { return value < 10; });
    EXPECT_THAT(Walk(list), ElementsAre(10, 30));
}

TEST(VList2, FindsByIndexFromEitherEnd)
{
    // Linked from both ends and the middle, so that a walk from the tail follows links that a walk from the head
    // never uses; shortened one by one, every length from six to none, odd and even, is searched.
    VList2<int> list(2);
    list.AddTail(30);
    list.AddHead(10);
    list.InsertBefore(list.Find(30), 20);
    list.AddTail(60);
    list.InsertBefore(list.Find(60), 50);
    list.InsertBefore(list.Find(50), 40);
    for (int count = 6; count >= 0; --count) {
        ASSERT_EQ(list.GetCount(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(list.FindByIndex(i), nullptr) << count << " " << i;
            // Removing the tail keeps the values of the remaining indices, so this formula holds
            // for each length.
            EXPECT_EQ(list.FindByIndex(i)->data, 10 * (i + 1)) << count << " " << i;
        }
        EXPECT_EQ(list.FindByIndex(-1), nullptr);
        EXPECT_EQ(list.FindByIndex(count), nullptr);
        if (count > 0)
            list.RemoveTail();
    }
}

TEST(VList2, RecyclesNodesButNotTheirData)
{
    const auto shared = std::make_shared<int>();
    VList2<std::shared_ptr<int>> list(3);
    // Addresses are collected over three rounds: 18 additions may use just 6 nodes if RemoveAll
    // keeps them for reuse.
    std::set<const void*> nodes;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i)
            nodes.insert(list.AddTail(shared));
        list.RemoveAll();
        // The data must be destroyed at once, although the nodes are kept.
        EXPECT_EQ(shared.use_count(), 1);
    }
    EXPECT_EQ(nodes.size(), 6u);
}

TEST(VList2, FreesVeryManyBlocksWithoutRecursion)
{
    // The blocks form so long a chain that freeing each from within the freeing of the one before
    // could exhaust the stack; the assignment below releases them.
    VList2<int> list = CountTo(600'000);
    list = CountTo(1);
    EXPECT_THAT(Walk(list), ElementsAre(1));
}

TEST(VList2DeathTest, AnEmptyListHasNoEnds)
{
    EXPECT_DEATH(CountTo(0).GetHead(), "m_pHead");
    EXPECT_DEATH(CountTo(0).GetTail(), "m_pTail");
}

TEST(VList, KeepsPointersInOrderAndDeletesTheFirstMatch)
{
    int a = 0, b = 0, absent = 0;
    VList<int> list;
    ASSERT_TRUE(list.Init());
    VList<int>::Node* node = nullptr;
    // Init has to come first. The second Append hands back its node, which then serves as the
    // position for b, giving a, b, a.
    ASSERT_TRUE(list.Append(&a) && list.Append(&a, &node) && list.InsertBefore(&b, node));
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(&a, &b, &a));

    EXPECT_FALSE(list.DeleteData(&absent));
    EXPECT_FALSE(list.DeleteData(nullptr));
    // The pointers refer to local variables, so deleting an entry must not free what it points at.
    // The first a goes, and node, the second one, stays valid.
    EXPECT_TRUE(list.DeleteData(&a));
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(&b, &a));
    EXPECT_EQ(list.FindNode(&a), node);
}

TEST(VList, IsEmptyAndRefusesAdditionsOutsideItsLife)
{
    int a = 0;
    VList<> list;
    // Additions are refused before Init and again after Release, while the size and the iterators
    // remain usable.
    EXPECT_FALSE(list.Append(&a));
    ASSERT_TRUE(list.Init() && list.Append(&a));
    list.Release();
    EXPECT_FALSE(list.Append(&a));
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_TRUE(list.begin() == list.end());
}

} // namespace
