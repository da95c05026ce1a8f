// The managed dictionary: order of first addition, replacement in place,
// constant and owned keys alike, and copies that share their entries until
// one side changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/OrderedDictionary.h"

namespace tbx {
namespace {

std::vector<std::wstring> KeysOf(const StringDictionary& d) {
  std::vector<std::wstring> keys;
  for (const auto& [key, value] : d) keys.push_back(key.Text());
  return keys;
}

TEST(OrderedDictionaryTest, EntriesKeepTheirPlaceWhileTheArrayGrows) {
  StringDictionary d;
  std::vector<std::wstring> expected;
  for (int i = 0; i < 20; ++i) {
    std::wstring key = L"key" + std::to_wstring(i);
    d.Set(key, std::wstring(L"v") + std::to_wstring(i));
    expected.push_back(key);
  }
  d.Set(L"key3", std::nullopt);  // a new value, null too, stays in place
  d.Add(DictionaryKey::Constant(L"constant"), std::wstring(L"c"));
  expected.push_back(L"constant");
  EXPECT_EQ(KeysOf(d), expected);
  EXPECT_EQ(d.Count(), 21u);
  ASSERT_NE(d.Find(L"key3"), nullptr);
  EXPECT_EQ(*d.Find(L"key3"), std::nullopt);
  EXPECT_EQ(*d.Find(std::wstring_view(L"key19")), ManagedString(L"v19"));
  // A constant key and an owned key of the same text are the same key.
  d.Set(std::wstring(L"constant"), std::wstring(L"owned"));
  EXPECT_EQ(d.Count(), 21u);
  EXPECT_EQ(*d.Find(L"constant"), ManagedString(L"owned"));
  EXPECT_EQ(d.Find(L"absent"), nullptr);
  EXPECT_EQ(d.Find(L"Key3"), nullptr);  // exact, case-sensitive
}

TEST(OrderedDictionaryTest, ACopySharesItsEntriesUntilEitherSideChanges) {
  StringDictionary original;
  original.Reserve(2);
  original.Add(DictionaryKey::Constant(L"a"), std::wstring(L"1"));
  original.Add(DictionaryKey::Constant(L"b"), std::wstring(L"2"));

  StringDictionary copy = original;
  EXPECT_EQ(copy.begin(), original.begin());  // nothing copied yet

  copy.Set(L"a", std::wstring(L"changed"));   // in place, in the copy only
  copy.Set(L"c", std::wstring(L"3"));         // grows the copy only
  EXPECT_NE(copy.begin(), original.begin());
  EXPECT_EQ(KeysOf(original), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(*original.Find(L"a"), ManagedString(L"1"));
  EXPECT_EQ(KeysOf(copy), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(*copy.Find(L"a"), ManagedString(L"changed"));

  // And the other way: the original changes, a snapshot of it does not.
  const StringDictionary snapshot = original;
  original.Set(L"b", std::wstring(L"later"));
  EXPECT_EQ(*snapshot.Find(L"b"), ManagedString(L"2"));
  EXPECT_EQ(*original.Find(L"b"), ManagedString(L"later"));

  // A lookup for change that finds nothing copies nothing.
  StringDictionary reader = snapshot;
  EXPECT_EQ(reader.Find(L"absent"), nullptr);
  EXPECT_EQ(reader.begin(), snapshot.begin());
}

TEST(OrderedDictionaryTest, EmptyCopiedAndMovedFromDictionariesReadAsEmpty) {
  const StringDictionary empty;
  const StringDictionary copy = empty;
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.begin(), copy.end());
  ManagedString value = std::wstring(L"untouched");
  EXPECT_FALSE(copy.TryGetValue(L"a", value));
  EXPECT_EQ(value, ManagedString(L"untouched"));

  StringDictionary full;
  full.Set(L"a", std::wstring(L"1"));
  StringDictionary moved = std::move(full);
  EXPECT_EQ(moved.Count(), 1u);
  EXPECT_EQ(full.Count(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from dictionary is empty
  EXPECT_EQ(full.begin(), full.end());
  full.Set(L"b", std::wstring(L"2"));  // and usable again
  EXPECT_EQ(KeysOf(full), (std::vector<std::wstring>{L"b"}));
  moved = std::move(full);
  EXPECT_EQ(KeysOf(moved), (std::vector<std::wstring>{L"b"}));
  EXPECT_TRUE(full.Empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace tbx
