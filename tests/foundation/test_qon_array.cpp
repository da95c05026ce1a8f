#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QonArray.h"

// Reads the lengths and the storage that the array keeps to itself.
struct QonArrayTestAccess {
  template <class A>
  static std::int32_t physicalLength(const A& a) {
    return a.m_physicalLength;
  }
  template <class A>
  static const void* storage(const A& a) {
    return a.m_pData;
  }
};

namespace {

using Access = QonArrayTestAccess;
using Strings = QonArray<std::wstring>;

// Counts live instances, to show that every physical slot is constructed and
// every one is destroyed again.
struct Tracked {
  static int live;
  Tracked() : value(0) { ++live; }
  Tracked(const Tracked& other) : value(other.value) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
  int value;
};
int Tracked::live = 0;

Strings Filled(int count, std::int32_t grow = 0) {
  Strings a(0, grow);
  for (int i = 0; i < count; ++i) a.append(L"v" + std::to_wstring(i));
  return a;
}

TEST(QonArrayTest, ConstructionSetsLengthsAndConstructsEveryPhysicalSlot) {
  Strings empty(0, 0);
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.growLength(), 8);
  EXPECT_EQ(Access::physicalLength(empty), 0);
  EXPECT_EQ(Access::storage(empty), nullptr);
  EXPECT_EQ(empty.isValid(0), 0);

  Strings sized(5, 3);
  EXPECT_EQ(sized.logicalLength(), 0);
  EXPECT_EQ(sized.growLength(), 3);
  EXPECT_EQ(Access::physicalLength(sized), 5);
  EXPECT_EQ(sized.isValid(0), 0);  // storage exists, but nothing is in use yet
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sized[i], L"");

  {
    QonArray<Tracked> tracked(6, 0);
    EXPECT_EQ(Tracked::live, 6);
    tracked.setPhysicalLength(2);
    EXPECT_EQ(Tracked::live, 2);
    tracked.setPhysicalLength(9);
    EXPECT_EQ(Tracked::live, 9);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(QonArrayTest, AppendGrowsInWholeGrowSteps) {
  Strings a(0, 0);
  struct Step {
    int appended;
    std::int32_t physical;
  };
  const std::vector<Step> steps = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
  int appended = 0;
  for (const Step& step : steps) {
    while (appended < step.appended) {
      EXPECT_EQ(a.append(L"e" + std::to_wstring(appended)), appended);
      ++appended;
    }
    EXPECT_EQ(a.length(), step.appended);
    EXPECT_EQ(Access::physicalLength(a), step.physical) << "after " << step.appended;
  }
  for (int i = 0; i < appended; ++i) EXPECT_EQ(a[i], L"e" + std::to_wstring(i));

  Strings odd(0, 5);
  odd.setLogicalLength(11);
  EXPECT_EQ(Access::physicalLength(odd), 15);
}

TEST(QonArrayTest, SetAtBeyondTheEndFillsTheGapWithEmptyElements) {
  Strings a(0, 8);
  a.setAt(10, L"ten");
  EXPECT_EQ(a.length(), 11);
  EXPECT_EQ(Access::physicalLength(a), 16);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], L"") << i;
  EXPECT_EQ(a[10], L"ten");
  EXPECT_EQ(a.isValid(10), 1);
  EXPECT_EQ(a.isValid(11), 0);
  EXPECT_EQ(a.isValid(-1), 0);

  a.setAt(3, L"three");  // in range: plain assignment, no growth
  EXPECT_EQ(a[3], L"three");
  EXPECT_EQ(a.length(), 11);
}

TEST(QonArrayTest, SetAtCopiesAValueThatLivesInTheGrowingArray) {
  Strings a = Filled(8);
  ASSERT_EQ(Access::physicalLength(a), 8);
  // a[0] lives in the storage that the growth frees.
  a.setAt(8, a[0]);
  a.append(a[1]);
  EXPECT_EQ(Access::physicalLength(a), 16);
  EXPECT_EQ(a[8], L"v0");
  EXPECT_EQ(a[9], L"v1");
}

TEST(QonArrayTest, SetPhysicalLengthShrinksOnlyToThreeQuartersOrLess) {
  Strings a = Filled(8);
  const void* before = Access::storage(a);

  a.setPhysicalLength(7);  // 7 > 0.75 * 8: kept as it is
  EXPECT_EQ(Access::physicalLength(a), 8);
  EXPECT_EQ(Access::storage(a), before);
  EXPECT_EQ(a.length(), 8);

  a.setPhysicalLength(6);  // 6 == 0.75 * 8: reallocated, logical length cut
  EXPECT_EQ(Access::physicalLength(a), 6);
  EXPECT_EQ(a.length(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a[i], L"v" + std::to_wstring(i));

  a.setPhysicalLength(-1);
  EXPECT_EQ(Access::physicalLength(a), 6);

  a.setPhysicalLength(10);  // growth keeps the logical elements
  EXPECT_EQ(Access::physicalLength(a), 10);
  EXPECT_EQ(a.length(), 6);
  EXPECT_EQ(a[5], L"v5");
  EXPECT_EQ(a[9], L"");

  a.setPhysicalLength(0);
  EXPECT_EQ(Access::physicalLength(a), 0);
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(Access::storage(a), nullptr);
  EXPECT_EQ(a.isValid(0), 0);
  a.setPhysicalLength(0);  // nothing left to free
  EXPECT_EQ(a.append(L"again"), 0);
  EXPECT_EQ(Access::physicalLength(a), 8);
}

TEST(QonArrayTest, LogicalLengthChangesNeitherConstructNorClear) {
  Strings a = Filled(5);
  a.setLogicalLength(2);
  EXPECT_EQ(a.length(), 2);
  EXPECT_EQ(a.isValid(2), 0);
  a.setLogicalLength(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], L"v" + std::to_wstring(i));

  a.setLogicalLength(9);  // past the physical length: one more grow step
  EXPECT_EQ(Access::physicalLength(a), 16);
  EXPECT_EQ(a[8], L"");
  EXPECT_EQ(a[4], L"v4");

  QonArray<int*> pointers(0, 4);
  pointers.setLogicalLength(3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pointers[i], nullptr);
}

TEST(QonArrayTest, NegativeArgumentsLeaveTheArrayUnchanged) {
  Strings a = Filled(3);
  a.setAt(-1, L"x");
  a.setLogicalLength(-2);
  EXPECT_EQ(a.length(), 3);
  EXPECT_EQ(Access::physicalLength(a), 8);
  EXPECT_EQ(a[0], L"v0");
}

TEST(QonArrayTest, AssignmentCopiesExactlyTheLogicalElements) {
  Strings source = Filled(5, 3);  // physical 6
  Strings target = Filled(20);
  target = source;
  EXPECT_EQ(target.length(), 5);
  EXPECT_EQ(target.growLength(), 3);
  EXPECT_EQ(Access::physicalLength(target), 5);
  EXPECT_NE(Access::storage(target), Access::storage(source));
  source[0] = L"changed";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(target[i], L"v" + std::to_wstring(i));

  Strings copy(source);
  EXPECT_EQ(copy.length(), 5);
  EXPECT_EQ(copy[0], L"changed");
  EXPECT_NE(Access::storage(copy), Access::storage(source));

  const void* storage = Access::storage(source);
  Strings& self = source;
  source = self;
  EXPECT_EQ(Access::storage(source), storage);
  EXPECT_EQ(source.length(), 5);
  EXPECT_EQ(source[0], L"changed");

  target = Strings(0, 0);
  EXPECT_EQ(target.length(), 0);
  EXPECT_EQ(Access::storage(target), nullptr);
}

TEST(QonArrayTest, RawControllerClearsThePointerItFrees) {
  void* block = QonMemoryControllerController::allocateArray(4, sizeof(int));
  ASSERT_NE(block, nullptr);
  QonMemoryControllerController::deallocateArray(block);
  EXPECT_EQ(block, nullptr);
  QonMemoryControllerController::deallocateArray(block);  // null: nothing to free
}

}  // namespace
