/*
 * Fixes the observable layout of the chained hash table: bucket counts, walking order, hash values
 * and what erasing returns. Integer keys are chosen by their remainder modulo the bucket count, so
 * collisions are deliberate. TableOf inserts keys in the given order and Keys reads them back in
 * walking order, checking the size on the way.
 */
#include "foundation/containers/hashtab.h"
#include "foundation/text/VString.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using NumberTable = hashtab<int, std::uint32_t>;

NumberTable TableOf(std::initializer_list<std::uint32_t> keys)
{
    NumberTable table;
    for (const std::uint32_t key : keys)
        table.put(key, 0);
    return table;
}

std::vector<std::uint32_t> Keys(const NumberTable& table)
{
    std::vector<std::uint32_t> keys;
    for (const auto& [key, value] : table)
        keys.push_back(key);
    EXPECT_EQ(keys.size(), table.size());
    return keys;
}

TEST(HashTable, BucketCountIsTheFirstPrimeAbove)
{
    // The result comes from a fixed series and lies strictly above n: 53 gives 97, and 100 gives
    // 193 although 101 is prime. Past the last prime the largest 32-bit value is returned.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 53}, {53, 97}, {100, 193}, {512, 769}, {4294967290, 4294967291}, {4294967291, 4294967295}};
    for (const auto& [n, prime] : cases)
        EXPECT_EQ(hashtab_next_prime(n), prime);
    EXPECT_EQ(NumberTable(256).bucket_count(), 389u);
}

TEST(HashTable, GrowsAtTheFiftyFourthInsertionAndStillFindsEveryKey)
{
    NumberTable table;
    // Indexing inserts key 0 with a zero value. The pointer is compared again after the growth, so
    // rehashing must keep elements at their addresses.
    const int* const first = &table[0];
    for (int i = 1; i < 54; ++i) {
        ASSERT_EQ(table.bucket_count(), 53u);
        ASSERT_TRUE(table.put(i * 1000, i));
    }
    EXPECT_EQ(table.bucket_count(), 97u);
    for (int i = 0; i < 54; ++i)
        EXPECT_THAT(table.get(i * 1000), testing::Pointee(i));
    EXPECT_EQ(table.get(0), first);
}

TEST(HashTable, WalksBucketsUpwardAndEachChainNewestFirst)
{
    // 5144 is 3 modulo both 53 and 97; 56 is 3 modulo 53 alone.
    NumberTable table = TableOf({52, 3, 56, 5144, 53});
    EXPECT_THAT(Keys(table), ElementsAre(53, 5144, 56, 3, 52));
    // 53 buckets already suffice, so nothing changes; 54 moves to 97. Relinking the chain 5144,
    // 56, 3 from its head puts 3 before 5144.
    table.resize(53);
    EXPECT_EQ(table.bucket_count(), 53u);
    table.resize(54);
    EXPECT_THAT(Keys(table), ElementsAre(3, 5144, 52, 53, 56));
}

TEST(HashTable, ErasesAnywhereInAChain)
{
    // The first four keys are 1 modulo 53 and form the chain 160, 107, 54, 1. Erasing 54 therefore
    // yields 1, and erasing 1 moves on to bucket 9.
    NumberTable table = TableOf({1, 54, 107, 160, 9});
    EXPECT_EQ(table.erase(table.find(54)).key(), 1u);
    EXPECT_EQ(table.erase(table.find(1)).key(), 9u);
    EXPECT_TRUE(table.erase(table.find(9)) == table.end());
    EXPECT_TRUE(table.erase(160));
    EXPECT_FALSE(table.erase(160));
    EXPECT_THAT(Keys(table), ElementsAre(107));

    table.clear();
    EXPECT_THAT(Keys(table), ElementsAre());
    EXPECT_EQ(table.find(107).value(), nullptr);
}

TEST(HashTable, StringKeysHashTheirUnsignedBytesAndKeepTheFirstValue)
{
    hashtab<std::unique_ptr<int>, VString> table;
    // Bytes above 0x7F count as positive: 176 * 31 + 161 = 5617.
    EXPECT_EQ(table.HashString("\xB0\xA1"), 0xB0u * 31 + 0xA1);
    EXPECT_EQ(table.HashString("hello world"), 1794106052u);
    EXPECT_EQ(table.bucket_of("hello world"), 1794106052u % 53);

    EXPECT_TRUE(table.put("key", std::make_unique<int>(1)));
    EXPECT_FALSE(table.put("key", std::make_unique<int>(2)));
    EXPECT_EQ(*table[VString("key")], 1);
    // Indexing with an absent key inserts a null pointer, hence the size of 2 below.
    EXPECT_EQ(table["KEY"], nullptr);
    EXPECT_EQ(table.size(), 2u);
}

TEST(HashTable, CharacterPointersAreComparedAsPointers)
{
    const char first[] = "same", second[] = "same";
    hashtab<int, const char*> table;
    table.put(first, 1);
    EXPECT_TRUE(table.contains(first));
    EXPECT_FALSE(table.contains(second));
}

TEST(HashTableDeathTest, IteratorsOfTwoTablesDoNotCompare)
{
    NumberTable one, other;
    EXPECT_DEATH(static_cast<void>(one.end() == other.end()), "_tab == rhs._tab");
}

} // namespace
