// The day log over time: changes of day (midnight crossed, the clock
// stepped back, 23- and 25-hour days, days without logging), old files
// deleted after two weeks, and two processes sharing one day's file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/LogWatcher.h"
#include "foundation/NativeLogger.h"
#include "managed/Logger.h"
#include "platform/Files.h"
#include "tests/foundation/test_day_log_support.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::test {
namespace {

using Tembrix::Protection::Managed::Logger;
namespace Native = Tembrix::Protection::Native;
namespace fs = std::filesystem;

// Drives the logger by setting a test clock and zone, calling the logger, then reading the day
// files back and comparing their lines. Entries wait in memory until SaveLog, the end of a
// LogWatcher scope, or a LogError or CountEntries call on another local date writes them to the
// file of their own day. Logging also starts the scan for old files, which DeleteOldLogs runs
// directly. Each test therefore sets the clock before it logs, and checks the files before a
// further call can change them.
constexpr platform::UtcTicks kSecond = platform::kTicksPerSecond;
constexpr platform::UtcTicks kDay = platform::kTicksPerDay;

// Builds the expected text of an entry. The time is passed in whole, offset included, so the zone
// tests can state it exactly; an empty message gives just the prefix that ends in " | ".
std::string ErrorLine(const std::string& time, const std::string& message) {
  return "[Error] | " + time + " | " + message;
}

// ---- change of day ----------------------------------------------------------

TEST_F(DayLogTest, MidnightSavesTheOldDayBeforeTheFirstEntryOfTheNewDay) {
  // One second before midnight, then two seconds on: the second entry falls at 00:00:01 of 5
  // March. No SaveLog comes between, so only the second LogError can have written the first entry.
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 4, 23, 59, 59));
  Logger::LogError(std::wstring(L"late"));
  platform::AdvanceTestClock(2 * kSecond);
  Logger::LogError(std::wstring(L"early"));
  // The old day's entry is in the old day's file, the new one waits.
  const auto old = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(1u, old.size());
  EXPECT_EQ(ErrorLine("2025-03-04T23:59:59.0000000+00:00", "late"), old[0]);
  // Rolling over writes the finished day only. The entry that caused it is still in memory, hence
  // no file for 5 March and a count of 1.
  EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_5.log")));
  EXPECT_EQ(1, Logger::CountEntries());
  EXPECT_TRUE(Logger::SaveLog());
  const auto today = Lines(LogFile(L"2025_3_5.log"));
  ASSERT_EQ(1u, today.size());
  EXPECT_EQ(ErrorLine("2025-03-05T00:00:01.0000000+00:00", "early"), today[0]);
}

TEST_F(DayLogTest, CountingAfterMidnightAlsoRollsOver) {
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 4, 23, 0, 0));
  Logger::LogError(std::wstring(L"evening"));
  // 23:00 plus two hours is 01:00 of the next day. Nothing is logged after that, so the count of 0
  // and the line in the file both come from CountEntries itself, which saves the old day before it
  // counts.
  platform::AdvanceTestClock(2 * 3600 * kSecond);
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_EQ(1u, Lines(LogFile(L"2025_3_4.log")).size());
}

TEST_F(DayLogTest, ClockSteppingBackAcrossMidnightStartsTheEarlierDayAgain) {
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 5, 0, 0, 1));
  Logger::LogError(std::wstring(L"after"));
  // Three seconds back, from 5 March into 4 March. Any different date closes the current day, not
  // just a later one; otherwise "before" would land in the file of 5 March.
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 4, 23, 59, 58));
  Logger::LogError(std::wstring(L"before"));
  EXPECT_TRUE(Logger::SaveLog());
  const auto fifth = Lines(LogFile(L"2025_3_5.log"));
  ASSERT_EQ(1u, fifth.size());
  EXPECT_EQ(ErrorLine("2025-03-05T00:00:01.0000000+00:00", "after"), fifth[0]);
  const auto fourth = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(1u, fourth.size());
  EXPECT_EQ(ErrorLine("2025-03-04T23:59:58.0000000+00:00", "before"), fourth[0]);
}

// Central European rules: +01:00, +02:00 from 30 March 01:00 UTC to
// 26 October 01:00 UTC.
const platform::TestTimeZone kEurope{60, 120, platform::TicksFromUtcDate(2025, 3, 30, 1),
                                     platform::TicksFromUtcDate(2025, 10, 26, 1)};

// The day is decided by the local date, not by 24 hours elapsed or by the UTC date: 29 March 23:00
// UTC is already 30 March at +01:00, and 30 March 22:00 UTC is 31 March at +02:00.
TEST_F(DayLogTest, DayOf23HoursKeepsOneFileWhileTheOffsetChanges) {
  platform::SetTestTimeZone(kEurope);
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 29, 23, 0, 0));  // local 30 March 00:00
  Logger::LogError(std::wstring(L"start"));
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 30, 21, 59, 59));  // local 23:59:59, 23 h later
  Logger::LogError(std::wstring(L"end"));
  // Both entries still wait in memory, so neither the changed offset nor the UTC midnight between
  // them caused a rollover.
  EXPECT_EQ(2, Logger::CountEntries());
  platform::AdvanceTestClock(kSecond);  // local 31 March 00:00
  Logger::LogError(std::wstring(L"next day"));
  const auto lines = Lines(LogFile(L"2025_3_30.log"));
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(ErrorLine("2025-03-30T00:00:00.0000000+01:00", "start"), lines[0]);
  EXPECT_EQ(ErrorLine("2025-03-30T23:59:59.0000000+02:00", "end"), lines[1]);
  EXPECT_EQ(1, Logger::CountEntries());
  EXPECT_TRUE(Logger::SaveLog());
  EXPECT_EQ(ErrorLine("2025-03-31T00:00:00.0000000+02:00", "next day"), Lines(LogFile(L"2025_3_31.log")).at(0));
}

TEST_F(DayLogTest, DayOf25HoursKeepsOneFileWhileTheOffsetChanges) {
  platform::SetTestTimeZone(kEurope);
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 10, 25, 22, 0, 0));  // local 26 October 00:00
  Logger::LogError(std::wstring(L"start"));
  // The local hour from 02:00 to 03:00 occurs twice. 00:30 UTC and 01:30 UTC both read 02:30, so
  // only the offset in the entry tells them apart, and the file has to keep the order of logging.
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 10, 26, 0, 30, 0));  // 02:30 +02:00
  Logger::LogError(std::wstring(L"first 02:30"));
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 10, 26, 1, 30, 0));  // 02:30 +01:00 again
  Logger::LogError(std::wstring(L"second 02:30"));
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 10, 26, 22, 59, 59));  // local 23:59:59, 25 h later
  Logger::LogError(std::wstring(L"end"));
  EXPECT_EQ(4, Logger::CountEntries());
  EXPECT_TRUE(Logger::SaveLog());
  const auto lines = Lines(LogFile(L"2025_10_26.log"));
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ(ErrorLine("2025-10-26T00:00:00.0000000+02:00", "start"), lines[0]);
  EXPECT_EQ(ErrorLine("2025-10-26T02:30:00.0000000+02:00", "first 02:30"), lines[1]);
  EXPECT_EQ(ErrorLine("2025-10-26T02:30:00.0000000+01:00", "second 02:30"), lines[2]);
  EXPECT_EQ(ErrorLine("2025-10-26T23:59:59.0000000+01:00", "end"), lines[3]);
}

TEST_F(DayLogTest, LoggingAgainAfterThreeSilentDays) {
  Logger::LogError(std::wstring(L"tuesday"));
  platform::AdvanceTestClock(3 * kDay);
  {
    // The watcher's scope writes "friday" when it ends. "tuesday" was logged without a watcher and
    // reaches its file through the change of day.
    Native::LogWatcher watcher;
    Logger::LogError(std::wstring(L"friday"));
  }
  EXPECT_EQ(ErrorLine("2025-03-04T10:00:00.0000000+00:00", "tuesday"), Lines(LogFile(L"2025_3_4.log")).at(0));
  EXPECT_EQ(ErrorLine("2025-03-07T10:00:00.0000000+00:00", "friday"), Lines(LogFile(L"2025_3_7.log")).at(0));
  for (const wchar_t* silent : {L"2025_3_5.log", L"2025_3_6.log"}) EXPECT_FALSE(platform::FileExists(LogFile(silent)));
}

TEST_F(DayLogTest, FailedSaveAtTheChangeOfDayKeepsTheOldDayForItsOwnFile) {
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 4, 23, 59, 0));
  Logger::LogError(std::wstring(L"old day"));
  const std::wstring oldFile = LogFile(L"2025_3_4.log");
  ASSERT_TRUE(platform::CreateDirectories(oldFile));  // the old day's file cannot be written
  platform::AdvanceTestClock(2 * 60 * kSecond);
  // The entry is accepted although saving the old day just failed. Both entries are now in memory,
  // each still tied to its own day, so the count is 2.
  EXPECT_TRUE(Logger::LogError(std::wstring(L"new day")));
  EXPECT_EQ(2, Logger::CountEntries());
  EXPECT_FALSE(Logger::SaveLog());  // the new day is written, the old one not yet
  EXPECT_EQ(1, Logger::CountEntries());
  EXPECT_EQ(1u, Lines(LogFile(L"2025_3_5.log")).size());
  // The obstacle is an empty directory bearing the log file's name. Removing it frees the name, so
  // the next save can write the old entry with its original time.
  fs::remove(fs::path(platform::NativePathBytes(oldFile)));
  Logger::LogError(std::wstring(L"later"));
  EXPECT_TRUE(Logger::SaveLog());
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_EQ(ErrorLine("2025-03-04T23:59:00.0000000+00:00", "old day"), Lines(oldFile).at(0));
  const auto today = Lines(LogFile(L"2025_3_5.log"));
  // Two lines, not three: "new day" was written by the SaveLog that returned false, and the later
  // save must not write it again.
  ASSERT_EQ(2u, today.size());
  EXPECT_NE(std::string::npos, today[1].find("later"));
}

// ---- old files --------------------------------------------------------------

class DayLogOldFilesTest : public DayLogTest {
 protected:
  // A file as an earlier run left it, created at `created`.
  std::wstring MakeFile(const std::wstring& name, platform::UtcTicks created, const std::wstring& folder = L"") {
    const std::wstring dir = folder.empty() ? LogsFolder() : folder;
    EXPECT_TRUE(platform::CreateDirectories(dir));
    const std::wstring path = platform::JoinPath(dir, {name});
    EXPECT_TRUE(platform::AppendToFile(path, "line\r\n"));
    // The age is set on the path once the file exists. The path isn't added to made_ here, so each
    // test lists its files there for TearDown to clear.
    platform::SetTestFileCreationTime(path, created);
    return path;
  }
  void TearDown() override {
    for (const auto& path : made_) platform::SetTestFileCreationTime(path, std::nullopt);
    DayLogTest::TearDown();
  }
  std::vector<std::wstring> made_;
  // Fixed when the fixture is built, so it still means the starting instant after a test has
  // advanced the clock.
  const platform::UtcTicks now_ = DefaultTestInstant();
};

TEST_F(DayLogOldFilesTest, FirstLogOfAProcessDeletesFilesOlderThanTwoWeeks) {
  const auto oldLog = MakeFile(L"2025_2_1.log", now_ - 15 * kDay);
  const auto oldReadOnly = MakeFile(L"2025_2_2.LOG", now_ - 20 * kDay);
  ASSERT_TRUE(platform::SetReadOnly(oldReadOnly, true));
  const auto young = MakeFile(L"2025_2_19.log", now_ - 13 * kDay);
  // A single tick past two weeks. Together with "exact.log" it pins the limit: a file goes when it
  // was created before now minus 14 days, and stays when created at that very instant.
  const auto justOver = MakeFile(L"edge.log", now_ - 14 * kDay - 1);
  const auto exactly = MakeFile(L"exact.log", now_ - 14 * kDay);
  // This file and the nested one are 100 days old, so age can't be what spares them: one lacks the
  // .log extension, the other lies in a subfolder, which the scan doesn't enter.
  const auto notALog = MakeFile(L"notes.txt", now_ - 100 * kDay);
  const auto nested = MakeFile(L"deep.log", now_ - 100 * kDay, platform::JoinPath(LogsFolder(), {L"sub"}));
  made_ = {oldLog, oldReadOnly, young, justOver, exactly, notALog, nested};

  EXPECT_TRUE(Logger::LogError(std::wstring(L"first")));
  EXPECT_FALSE(platform::FileExists(oldLog));
  EXPECT_FALSE(platform::FileExists(oldReadOnly));
  EXPECT_FALSE(platform::FileExists(justOver));
  EXPECT_TRUE(platform::FileExists(young));
  EXPECT_TRUE(platform::FileExists(exactly));  // strictly older only
  EXPECT_TRUE(platform::FileExists(notALog));
  EXPECT_TRUE(platform::FileExists(nested));

  // Later entries of the same day do not scan again; the next day does.
  platform::AdvanceTestClock(kDay);
  // One day on, "exact.log" is 15 days old and goes, while the file that was 13 days old is now
  // exactly 14 and stays.
  Logger::LogError(std::wstring(L"next day"));
  EXPECT_FALSE(platform::FileExists(exactly));
  EXPECT_TRUE(platform::FileExists(young));
}

TEST_F(DayLogOldFilesTest, DayFilesWrittenByTheLoggerAgeWithTheClock) {
  {
    Native::LogWatcher watcher;
    Logger::LogError(std::wstring(L"old"));
  }
  const std::wstring first = LogFile(L"2025_3_4.log");
  made_ = {first};
  ASSERT_TRUE(platform::FileExists(first));
  // No creation time is set by hand here; the file has the one it got when the logger wrote it
  // under the test clock. At 13 days it stays, and two days later, at 15, it goes.
  platform::AdvanceTestClock(13 * kDay);
  Logger::DeleteOldLogs(2);
  EXPECT_TRUE(platform::FileExists(first));
  platform::AdvanceTestClock(2 * kDay);
  Logger::DeleteOldLogs(2);
  EXPECT_FALSE(platform::FileExists(first));
}

TEST_F(DayLogOldFilesTest, ZeroWeeksDeletesEveryLogCreatedBeforeTheCall) {
  const auto today = MakeFile(L"2025_3_4.log", now_ - kSecond);
  const auto future = MakeFile(L"2025_3_9.log", now_ + kDay);
  made_ = {today, future};
  // Zero weeks puts the cut-off at now: the file from a second ago is older, tomorrow's isn't.
  // With -1 the cut-off is now plus 7 days, which takes in the file dated one day ahead.
  Logger::DeleteOldLogs(0);
  EXPECT_FALSE(platform::FileExists(today));
  EXPECT_TRUE(platform::FileExists(future));
  // A negative count puts the cut-off ahead of now.
  Logger::DeleteOldLogs(-1);
  EXPECT_FALSE(platform::FileExists(future));
}

// A count of weeks that reaches back before the earliest time a file can
// carry deletes nothing, however large; the most negative count still puts
// the cut-off ahead of now, as every negative one does.
TEST_F(DayLogOldFilesTest, WeekCountsBeyondTheCalendarDeleteNothing) {
  const auto recent = MakeFile(L"2025_3_1.log", now_ - 3 * kDay);
  const auto ancient = MakeFile(L"1700_1_1.log", platform::TicksFromUtcDate(1700, 1, 1));
  made_ = {recent, ancient};
  // 22'000 weeks reach back to about 1603, already before the ancient file. The larger counts
  // guard the arithmetic: in 100 ns ticks, 15'250'000 weeks don't fit in 64 bits, and a product
  // wrapped to that size would be about -1991 days, a cut-off ahead of now that deletes both
  // files.
  for (const std::int32_t weeks : {22'000, 22'900, 30'000, 1'000'000, 15'250'000, INT_MAX}) {
    Logger::DeleteOldLogs(weeks);
    EXPECT_TRUE(platform::FileExists(recent)) << weeks;
    EXPECT_TRUE(platform::FileExists(ancient)) << weeks;
  }
  // Within the calendar the ancient file is old.
  Logger::DeleteOldLogs(16'000);  // back to 1718
  EXPECT_FALSE(platform::FileExists(ancient));
  EXPECT_TRUE(platform::FileExists(recent));
  // INT_MIN has no positive counterpart in 32 bits, so it can't simply be negated; it still has to
  // act like -1 and delete the recent file.
  Logger::DeleteOldLogs(INT_MIN);
  EXPECT_FALSE(platform::FileExists(recent));
}

TEST_F(DayLogOldFilesTest, DeleteOldLogsCreatesNoFolder) {
  // Called first with no parent folder at all, then with the parent but no logs folder. Either way
  // there is nothing to scan, and the call must not create what it looks for.
  Logger::DeleteOldLogs(2);
  EXPECT_FALSE(platform::DirectoryExists(LicensingFolder()));
  ASSERT_TRUE(platform::CreateDirectories(LicensingFolder()));
  Logger::DeleteOldLogs(2);
  EXPECT_FALSE(platform::DirectoryExists(LogsFolder()));
}

TEST_F(DayLogOldFilesTest, FileThatCannotBeDeletedStaysAndTheRestGo) {
  const auto stuck = MakeFile(L"2025_1_1.log", now_ - 30 * kDay);
  const auto other = MakeFile(L"2025_1_2.log", now_ - 30 * kDay);
  made_ = {stuck, other};
  {
    // The fault covers this one path and ends with the block. The file checks come before the
    // LogError below, since logging can start a scan of its own, by then without the fault.
    const auto fault = ScopedFault::File(stuck, platform::kFaultDelete);
    EXPECT_NO_THROW(Logger::DeleteOldLogs(2));
  }
  EXPECT_TRUE(platform::FileExists(stuck));
  EXPECT_FALSE(platform::FileExists(other));  // the scan went on past the failure
  EXPECT_TRUE(Logger::LogError(std::wstring(L"still logging")));
}

// The same with a real obstacle where the system has one: Windows refuses
// to delete a file that is open without delete sharing (POSIX systems
// delete it, and then it is simply gone).
TEST_F(DayLogOldFilesTest, FileHeldOpenIsLeftOrDeletedAsTheSystemDecides) {
  const auto held = MakeFile(L"2025_1_1.log", now_ - 30 * kDay);
  const auto other = MakeFile(L"2025_1_2.log", now_ - 30 * kDay);
  made_ = {held, other};
  // Stays open until the test body ends. The fate of the held file is left unchecked because it
  // differs by system; the other file must go on every one.
  std::ifstream holder(fs::path(platform::NativePathBytes(held)));
  ASSERT_TRUE(holder.is_open());
  EXPECT_NO_THROW(Logger::DeleteOldLogs(2));
  EXPECT_FALSE(platform::FileExists(other));
  EXPECT_TRUE(Logger::LogError(std::wstring(L"still logging")));
}

// ---- two processes ----------------------------------------------------------

constexpr int kBatches = 60, kPerBatch = 40;

// Logs kBatches batches of kPerBatch long entries tagged with args[0].
TBX_TEST_CHILD(day_log_writer) {
  // Each way to fail has its own exit code: 2 for a missing tag, 3 for a refused entry, 4 for
  // entries left unsaved. The parent's check of the code then shows which it was.
  if (args.empty()) return 2;
  const std::wstring tag = args[0];
  for (int b = 0; b < kBatches; ++b) {
    // One watcher per batch, so its end writes 40 entries at once and the two processes get 60
    // chances each to collide. A batch holds over 120,000 characters, which gives a torn write
    // room to show.
    Native::LogWatcher watcher;
    for (int i = 0; i < kPerBatch; ++i) {
      // Numbers run on across batches, from 0 to 2399: batch 1 starts at 40. The parent relies on
      // this to find lost, repeated or reordered entries.
      const int n = b * kPerBatch + i;
      if (!Logger::LogError(tag + L" " + std::to_wstring(n) + L" " + std::wstring(3000, tag[0]))) return 3;
    }
  }
  return Logger::CountEntries() == 0 ? 0 : 4;
}

TEST_F(DayLogTest, TwoProcessesAppendingToOneDayFileNeverInterleaveInsideALine) {
  int codes[2] = {-1, -1};
  // Each child is run from its own thread so that the two overlap. The threads write separate
  // elements of codes, which are read only after both joins.
  std::thread a([&] { codes[0] = RunChild("day_log_writer", {L"A"}); });
  std::thread b([&] { codes[1] = RunChild("day_log_writer", {L"B"}); });
  a.join();
  b.join();
  ASSERT_EQ(0, codes[0]);
  ASSERT_EQ(0, codes[1]);
  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  // 2 * 60 * 40 = 4800 lines; fewer would mean that one process overwrote the other's entries.
  ASSERT_EQ(static_cast<std::size_t>(2 * kBatches * kPerBatch), lines.size());
  int next[2] = {0, 0};
  for (const std::string& line : lines) {
    const std::string prefix = ErrorLine("2025-03-04T10:00:00.0000000+00:00", "");
    ASSERT_EQ(prefix, line.substr(0, prefix.size()));
    // If the line ends right after the prefix, this reads the string's terminating null, and the
    // tag check below fails cleanly.
    const char tag = line[prefix.size()];
    ASSERT_TRUE(tag == 'A' || tag == 'B') << line.substr(0, 80);
    const int who = tag - 'A';
    // Each process has its own counter: lines of A and B may alternate in any way, but within one
    // tag the numbers must rise by one from 0. Comparing the whole rest of the line also catches a
    // foreign letter among the 3000.
    const std::string expected = std::string(1, tag) + " " + std::to_string(next[who]) + " " + std::string(3000, tag);
    ASSERT_EQ(expected, line.substr(prefix.size())) << "torn or out-of-order line";
    ++next[who];
  }
}

}  // namespace
}  // namespace tbx::test
