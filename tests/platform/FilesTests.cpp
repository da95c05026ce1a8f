// Files: appending, read-only, atomic writes, listing, creation times.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

class FilesTest : public test::IsolatedTest {
 protected:
  test::TempFolder folder_;
};

TEST_F(FilesTest, AppendCreatesThenAppends) {
  const std::wstring file = folder_.Sub({L"log.txt"});
  EXPECT_FALSE(FileExists(file));
  ASSERT_TRUE(AppendToFile(file, "one\n"));
  ASSERT_TRUE(AppendToFile(file, std::string("two\0\n", 5)));
  EXPECT_EQ(ReadWholeFile(file), std::string("one\ntwo\0\n", 9));
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(AppendToFile(folder_.Sub({L"missing", L"log.txt"}), "x"));
  EXPECT_FALSE(ReadWholeFile(folder_.Sub({L"nothing.txt"})).has_value());
}

TEST_F(FilesTest, ConcurrentAppendsKeepEachBatchWhole) {
  const std::wstring file = folder_.Sub({L"shared.txt"});
  const std::string a(3000, 'a'), b(3000, 'b');
  std::thread first([&] {
    for (int i = 0; i < 50; ++i) AppendToFile(file, a + "\n");
  });
  std::thread second([&] {
    for (int i = 0; i < 50; ++i) AppendToFile(file, b + "\n");
  });
  first.join();
  second.join();
  const std::string content = *ReadWholeFile(file);
  ASSERT_EQ(content.size(), 100u * 3001u);
  for (std::size_t at = 0; at < content.size(); at += 3001) {
    const std::string line = content.substr(at, 3001);
    EXPECT_TRUE(line == a + "\n" || line == b + "\n") << at;
  }
}

TEST_F(FilesTest, ReadOnlyAttributeAndDeletion) {
  const std::wstring file = folder_.Sub({L"ro.txt"});
  ASSERT_TRUE(AppendToFile(file, "x"));
  EXPECT_FALSE(IsReadOnly(file));
  ASSERT_TRUE(SetReadOnly(file, true));
  EXPECT_TRUE(IsReadOnly(file));
  ASSERT_TRUE(SetReadOnly(file, false));
  EXPECT_FALSE(IsReadOnly(file));
  EXPECT_TRUE(AppendToFile(file, "y"));
  // A read-only file is refused, as the system refuses it on Windows.
  ASSERT_TRUE(SetReadOnly(file, true));
  EXPECT_FALSE(DeleteFileAt(file));
  EXPECT_TRUE(FileExists(file));
  ASSERT_TRUE(SetReadOnly(file, false));
  EXPECT_TRUE(DeleteFileAt(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(DeleteFileAt(file));
  EXPECT_FALSE(SetReadOnly(file, true));
  EXPECT_FALSE(IsReadOnly(file));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
  const std::wstring file = folder_.Sub({L"data.bin"});
  ASSERT_TRUE(WriteFileAtomically(file, "first version, long"));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(ReadWholeFile(file), "second");
  EXPECT_EQ(ListFiles(folder_.path()), std::vector<std::wstring>{L"data.bin"});
  EXPECT_FALSE(WriteFileAtomically(folder_.Sub({L"missing", L"data.bin"}), "x"));
}

TEST_F(FilesTest, ReadStopsPastItsLimit) {
  const std::wstring file = folder_.Sub({L"data.bin"});
  ASSERT_TRUE(WriteFileAtomically(file, std::string(100000, 'x')));
  EXPECT_FALSE(ReadWholeFile(file, 99999).has_value());
  EXPECT_EQ(ReadWholeFile(file, 100000)->size(), 100000u);
}

// A file another program holds open: reads and deletions fail, a replace
// waits for the hold to end and lands, or fails leaving the old file whole
// when the hold outlasts its retries.
TEST_F(FilesTest, FileInUseBlocksReadsAndDelaysReplaces) {
  const std::wstring file = folder_.Sub({L"data.bin"});
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  SetFileInUseForTesting(file, true);
  EXPECT_FALSE(ReadWholeFile(file).has_value());
  EXPECT_FALSE(DeleteFileAt(file));
  EXPECT_FALSE(WriteFileAtomically(file, "lost"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    SetFileInUseForTesting(file, false);
  });
  EXPECT_TRUE(WriteFileAtomically(file, "new"));
  release.join();
  EXPECT_EQ(ReadWholeFile(file), "new");
  EXPECT_EQ(ListFiles(folder_.path()), std::vector<std::wstring>{L"data.bin"});
}

TEST_F(FilesTest, FoldersAndListing) {
  const std::wstring deep = folder_.Sub({L"a", L"b", L"c"});
  ASSERT_TRUE(CreateDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_FALSE(FileExists(deep));
  EXPECT_TRUE(CreateDirectories(deep));  // already there
  ASSERT_TRUE(AppendToFile(JoinPath(deep, {L"2.log"}), "x"));
  ASSERT_TRUE(AppendToFile(JoinPath(deep, {L"1.log"}), "x"));
  ASSERT_TRUE(CreateDirectories(JoinPath(deep, {L"sub"})));
  EXPECT_EQ(ListFiles(deep), (std::vector<std::wstring>{L"1.log", L"2.log"}));  // files only
  EXPECT_TRUE(ListFiles(folder_.Sub({L"none"})).empty());
}

TEST_F(FilesTest, CreationTimesFollowTheTestClock) {
  const std::wstring file = folder_.Sub({L"old.log"});
  ASSERT_TRUE(AppendToFile(file, "x"));
  EXPECT_EQ(FileCreationTime(file), test::DefaultTestInstant());
  AdvanceTestClock(21 * kTicksPerDay);
  ASSERT_TRUE(AppendToFile(file, "y"));  // appending does not make it new
  EXPECT_EQ(FileCreationTime(file), test::DefaultTestInstant());
  const std::wstring given = folder_.Sub({L"given.log"});
  ASSERT_TRUE(AppendToFile(given, "x"));
  SetTestFileCreationTime(given, TicksFromUtcDate(2020, 1, 2));
  EXPECT_EQ(FileCreationTime(given), TicksFromUtcDate(2020, 1, 2));
  ASSERT_TRUE(DeleteFileAt(file));
  EXPECT_FALSE(FileCreationTime(file).has_value());
  // A file made again after deletion is new.
  ASSERT_TRUE(AppendToFile(file, "z"));
  EXPECT_EQ(FileCreationTime(file), test::DefaultTestInstant() + 21 * kTicksPerDay);
}

TEST(FilesRealTimeTest, CreationTimeWithoutTestClockIsRecent) {
  test::ScopedIsolation isolation;
  ClearTestClock();
  const UtcTicks before = UtcNow();
  const std::wstring file = isolation.root().Sub({L"real.txt"});
  ASSERT_TRUE(AppendToFile(file, "x"));
  const auto created = FileCreationTime(file);
  ASSERT_TRUE(created.has_value());
  EXPECT_GE(*created, before - 5 * kTicksPerSecond);
  EXPECT_LE(*created, UtcNow() + 5 * kTicksPerSecond);
}

}  // namespace
}  // namespace tbx::platform
