#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/QonHashTable.h"

// Reads the buckets and the count that the table keeps to itself.
struct QonHashTableTestAccess {
  template <class T>
  static std::uint32_t bucketCount(const T& t) {
    return static_cast<std::uint32_t>(t.m_buckets.length());
  }
  template <class T>
  static std::uint32_t count(const T& t) {
    return t.m_count;
  }
  // The nodes of one bucket, head first.
  template <class T>
  static std::vector<const typename T::Node*> chain(const T& t, std::uint32_t bucket) {
    std::vector<const typename T::Node*> nodes;
    for (const typename T::Node* n = t.m_buckets[static_cast<std::int32_t>(bucket)]; n; n = n->next) nodes.push_back(n);
    return nodes;
  }
  template <class T>
  static std::vector<int> chainKeys(const T& t, std::uint32_t bucket) {
    std::vector<int> keys;
    for (const auto* n : chain(t, bucket)) keys.push_back(n->tuple.key);
    return keys;
  }
};

namespace {

using Access = QonHashTableTestAccess;
using Table = QonIntStringTable;

std::wstring Text(int key) { return L"t" + std::to_wstring(key); }

bool Insert(Table& t, int key, const std::wstring& text) { return t.insert(QonIntStringTuple(key, text)).second; }
bool Insert(Table& t, int key) { return Insert(t, key, Text(key)); }

// The data stored for key, or "<missing>".
std::wstring Lookup(const Table& t, int key) {
  Table::iterator it = t.find(key);
  return it != t.end() ? (*it).data : L"<missing>";
}

TEST(QonPrimesTest, NextPrimeIsTheFirstListEntryNotBelow) {
  ASSERT_EQ(std::size(qon_prime_list), 28u);
  EXPECT_EQ(qon_prime_list[0], 53u);
  for (std::size_t i = 1; i < std::size(qon_prime_list); ++i) EXPECT_LT(qon_prime_list[i - 1], qon_prime_list[i]);

  const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases = {
      {0u, 53u},           {1u, 53u},           {53u, 53u},          {54u, 97u},
      {97u, 97u},          {98u, 193u},         {3221225474u, 4294967291u},
      {4294967291u, 4294967291u}, {4294967292u, 4294967291u}, {4294967295u, 4294967291u}};
  for (const auto& [n, prime] : cases) EXPECT_EQ(qon_next_prime(n), prime) << n;
}

TEST(QonHashTableTest, NewTableHas53EmptyBuckets) {
  const Table t(0, 8);
  EXPECT_EQ(Access::bucketCount(t), 53u);
  EXPECT_EQ(Access::count(t), 0u);
  for (int key : {0, 1, 52, 53, -1, 1000000}) EXPECT_FALSE(t.find(key) != t.end()) << key;

  Table larger(200, 8);  // more slots than buckets
  EXPECT_EQ(Access::bucketCount(larger), 53u);
  EXPECT_FALSE(larger.find(100) != larger.end());
}

TEST(QonHashTableTest, GrowsBeforeTheEntryThatWouldOutnumberTheBuckets) {
  Table t(0, 8);
  for (int key = 0; key < 53; ++key) ASSERT_TRUE(Insert(t, key));
  EXPECT_EQ(Access::bucketCount(t), 53u);
  EXPECT_EQ(Access::count(t), 53u);

  const QonIntStringTuple* early = &*t.find(7);
  ASSERT_TRUE(Insert(t, 53));
  EXPECT_EQ(Access::bucketCount(t), 97u);
  EXPECT_EQ(Access::count(t), 54u);
  for (int key = 0; key <= 53; ++key) EXPECT_EQ(Lookup(t, key), Text(key)) << key;
  EXPECT_EQ(&*t.find(7), early) << "growing moves node pointers, not nodes";

  for (int key = 54; key < 97; ++key) Insert(t, key);
  EXPECT_EQ(Access::bucketCount(t), 97u);
  Insert(t, 97);
  EXPECT_EQ(Access::bucketCount(t), 193u);
}

TEST(QonHashTableTest, PresentKeyKeepsItsDataButStillGrowsTheTable) {
  Table t(0, 8);
  for (int key = 0; key < 53; ++key) Insert(t, key);
  const Table::iterator existing = t.find(5);

  const auto result = t.insert(QonIntStringTuple(5, L"replacement"));
  EXPECT_FALSE(result.second);
  EXPECT_FALSE(result.first != existing);
  EXPECT_EQ((*result.first).data, Text(5));
  EXPECT_EQ(Access::count(t), 53u);
  EXPECT_EQ(Access::bucketCount(t), 97u);
}

TEST(QonHashTableTest, KeysAreHashedAsUnsignedAndChainedHeadFirst) {
  Table t(0, 8);
  Insert(t, 1, L"one");
  Insert(t, 54, L"fifty-four");  // 54 % 53 == 1
  EXPECT_EQ(Access::chainKeys(t, 1), (std::vector<int>{54, 1}));
  EXPECT_EQ(Lookup(t, 1), L"one");
  EXPECT_EQ(Lookup(t, 54), L"fifty-four");
  EXPECT_FALSE(t.find(107) != t.end());  // same bucket, not present

  Insert(t, -1, L"minus one");  // 4294967295 % 53 == 41
  EXPECT_EQ(Access::chainKeys(t, 41), (std::vector<int>{-1}));
  EXPECT_EQ(Lookup(t, -1), L"minus one");
}

TEST(QonHashTableTest, GrowthReversesTheOrderWithinEachOldBucket) {
  Table t(0, 8);
  // 1 and 5142 (1 + 53 * 97) share a bucket before and after growing to 97.
  Insert(t, 1);
  Insert(t, 5142);
  // 2 and 99 share bucket 2 of 97 but come from old buckets 2 and 46.
  Insert(t, 2);
  Insert(t, 99);
  ASSERT_EQ(Access::chainKeys(t, 1), (std::vector<int>{5142, 1}));
  int filler = 10000;
  auto nextFiller = [&filler] {
    while (filler % 97 == 1 || filler % 97 == 2) ++filler;
    return filler++;
  };
  while (Access::count(t) < 53) Insert(t, nextFiller());
  ASSERT_EQ(Access::bucketCount(t), 53u);

  Insert(t, nextFiller());
  ASSERT_EQ(Access::bucketCount(t), 97u);
  EXPECT_EQ(Access::chainKeys(t, 1), (std::vector<int>{1, 5142}));
  EXPECT_EQ(Access::chainKeys(t, 2), (std::vector<int>{99, 2}));
}

TEST(QonHashTableTest, ResizeTakesTheFirstPrimeNotBelowTheHintAndNeverShrinks) {
  Table t(0, 8);
  for (int key : {1, 54, 107, -1}) Insert(t, key);
  t.resize(10);
  t.resize(53);
  EXPECT_EQ(Access::bucketCount(t), 53u);
  t.resize(100);  // straight to 193, past 97
  EXPECT_EQ(Access::bucketCount(t), 193u);
  t.resize(150);
  EXPECT_EQ(Access::bucketCount(t), 193u);
  EXPECT_EQ(Access::count(t), 4u);
  for (int key : {1, 54, 107, -1}) EXPECT_EQ(Lookup(t, key), Text(key)) << key;
}

TEST(QonHashTableTest, ClearKeepsTheBucketCount) {
  Table t(0, 8);
  for (int key = 0; key < 60; ++key) Insert(t, key);
  ASSERT_EQ(Access::bucketCount(t), 97u);
  t.clear();
  EXPECT_EQ(Access::bucketCount(t), 97u);
  EXPECT_EQ(Access::count(t), 0u);
  EXPECT_FALSE(t.find(3) != t.end());

  for (int key = 100; key < 197; ++key) ASSERT_TRUE(Insert(t, key));
  EXPECT_EQ(Access::bucketCount(t), 97u);
  Insert(t, 197);
  EXPECT_EQ(Access::bucketCount(t), 193u);
  EXPECT_EQ(Lookup(t, 150), Text(150));
}

class QonHashTableCopyTest : public ::testing::Test {
 protected:
  static void ExpectSameLayout(const Table& copy, const Table& source) {
    ASSERT_EQ(Access::bucketCount(copy), Access::bucketCount(source));
    EXPECT_EQ(Access::count(copy), Access::count(source));
    std::set<const void*> sourceNodes;
    for (std::uint32_t b = 0; b < Access::bucketCount(source); ++b)
      for (const auto* n : Access::chain(source, b)) sourceNodes.insert(n);
    for (std::uint32_t b = 0; b < Access::bucketCount(copy); ++b) {
      EXPECT_EQ(Access::chainKeys(copy, b), Access::chainKeys(source, b)) << "bucket " << b;
      for (const auto* n : Access::chain(copy, b)) {
        EXPECT_EQ(sourceNodes.count(n), 0u) << "shared node in bucket " << b;
        EXPECT_EQ(n->tuple.data, Lookup(source, n->tuple.key));
      }
    }
  }

  Table Filled(int count) {
    Table t(0, 8);
    // Several keys per bucket, so chain order matters.
    for (int i = 0; i < count; ++i) Insert(t, i * 53 + (i % 3));
    return t;
  }
};

TEST_F(QonHashTableCopyTest, AssignmentCopiesEveryChainInOrder) {
  const Table source = Filled(80);  // 97 buckets
  Table small(0, 8);
  Insert(small, 12345);
  small = source;  // grows from 53 to 97 buckets
  ExpectSameLayout(small, source);

  Table copy(source);
  ExpectSameLayout(copy, source);

  (*copy.find(54)).data = L"changed";
  EXPECT_EQ(Lookup(source, 54), Text(54));
}

TEST_F(QonHashTableCopyTest, AssignmentTakesTheSourcesBucketCount) {
  Table large = Filled(200);
  ASSERT_EQ(Access::bucketCount(large), 389u);
  const Table source = Filled(10);
  large = source;
  ExpectSameLayout(large, source);
  EXPECT_EQ(Access::bucketCount(large), 53u);
  EXPECT_FALSE(large.find(199 * 53 + 1) != large.end());

  for (int key = 0; key < 60; ++key) Insert(large, key);  // grows again from 53
  EXPECT_EQ(Access::bucketCount(large), 97u);
}

TEST_F(QonHashTableCopyTest, SelfAssignmentChangesNothing) {
  Table t = Filled(30);
  const auto before = Access::chain(t, 3);
  Table& self = t;
  t = self;
  EXPECT_EQ(Access::chain(t, 3), before);
  EXPECT_EQ(Access::count(t), 30u);
  EXPECT_EQ(Lookup(t, 53 * 3), Text(53 * 3));
}

}  // namespace
