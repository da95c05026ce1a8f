// The day log: configured level, line format, LogWatcher scopes, saves that
// fail, the native facade, several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/LogEntry.h"
#include "foundation/LogWatcher.h"
#include "foundation/NativeLogger.h"
#include "managed/Logger.h"
#include "platform/KnownFolders.h"
#include "platform/Text.h"
#include "platform/Files.h"
#include "tests/foundation/test_day_log_support.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::test {
namespace {

using Tembrix::Protection::Managed::ActionLogEntry;
using Tembrix::Protection::Managed::FormatLogTime;
using Tembrix::Protection::Managed::LogActionCode;
using Tembrix::Protection::Managed::LogEntry;
using Tembrix::Protection::Managed::Logger;
using Tembrix::Protection::Managed::LogTimestamp;
using Tembrix::Protection::Managed::LogVerbosityLevel;
namespace Native = Tembrix::Protection::Native;

// Logs through the managed Logger and its native facade under a test clock, then compares counts
// and the text of the day files. Entries are kept in one shared list until SaveLog, or the end of
// a LogWatcher scope that saw new ones, appends them to the file named after the local date. The
// configured level is read at first use, so a test has to write it before its first log or count
// call. The last tests run loggers, savers and clock changes at the same time and look for lost,
// repeated or torn lines. kTime is how the unmoved test clock appears in a line.
constexpr char kTime[] = "2025-03-04T10:00:00.0000000+00:00";

// Lets tests use any integer as an action code, negative ones and INT_MIN included.
LogActionCode Code(int value) { return static_cast<LogActionCode>(value); }

// ---- configured level ------------------------------------------------------

struct LevelCase {
  // Becomes part of the generated test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  std::uint32_t type;  // kRegNone: no value at all
  std::vector<std::uint8_t> data;
  bool keepsMinimal;
  bool keepsDetailed;
};

// Lays text out as registry string data: UTF-16 with the low byte first and a two-byte terminator.
// For example, u"1" becomes 31 00 00 00 in hexadecimal.
std::vector<std::uint8_t> Utf16Bytes(const std::u16string& text) {
  std::vector<std::uint8_t> data;
  for (char16_t unit : text) {
    data.push_back(static_cast<std::uint8_t>(unit));
    data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

class DayLogLevelTest : public DayLogTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DayLogLevelTest, LevelDecidesWhatIsKept) {
  const LevelCase& c = GetParam();
  // Must come before the first log call, because that call reads the level and later changes go
  // unnoticed.
  if (c.type != platform::kRegNone) SetLevelValue(c.type, c.data);
  // Both calls answer true even when the level drops the entry, so the count below is what tells
  // the cases apart.
  EXPECT_TRUE(Logger::LogError(std::wstring(L"minimal"), LogVerbosityLevel::Minimal));
  EXPECT_TRUE(Logger::LogError(std::wstring(L"detailed"), LogVerbosityLevel::Detailed));
  // A level of 1 or more keeps both entries and counts 2, level 0 keeps the minimal one and counts
  // 1, and a negative level keeps none.
  EXPECT_EQ((c.keepsMinimal ? 1 : 0) + (c.keepsDetailed ? 1 : 0), Logger::CountEntries());
}

// Values that cannot be used as a number act like an absent value and keep minimal entries only.
// That holds for other types, for letters, for "1.0" and for 2147483648, which is one more than a
// signed 32-bit number can hold. Blanks and a plus sign in front of the digits are accepted, so "
// \t+2 " reads as 2.
const LevelCase kLevelCases[] = {
    {"Absent", platform::kRegNone, {}, true, false},
    {"Dword1", platform::kRegDword, {1, 0, 0, 0}, true, true},
    {"Dword0", platform::kRegDword, {0, 0, 0, 0}, true, false},
    // A DWORD reads as a signed number: all bits set is -1.
    {"DwordAllBits", platform::kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, false, false},
    {"Qword1", platform::kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}, true, true},
    {"QwordMinus1", platform::kRegQword, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, false},
    {"QwordBeyond32Bits", platform::kRegQword, {0, 0, 0, 0, 1, 0, 0, 0}, true, false},
    {"String1", platform::kRegSz, Utf16Bytes(u"1"), true, true},
    {"StringBlanksAndSign", platform::kRegSz, Utf16Bytes(u" \t+2 "), true, true},
    {"StringMinus1", platform::kRegSz, Utf16Bytes(u"-1"), false, false},
    {"StringLetters", platform::kRegSz, Utf16Bytes(u"abc"), true, false},
    {"StringDecimalPoint", platform::kRegSz, Utf16Bytes(u"1.0"), true, false},
    {"StringOverflow", platform::kRegSz, Utf16Bytes(u"2147483648"), true, false},
    {"StringEmpty", platform::kRegSz, Utf16Bytes(u""), true, false},
    {"ExpandString1", platform::kRegExpandSz, Utf16Bytes(u"1"), true, true},
    {"MultiString1", platform::kRegMultiSz, {'1', 0, 0, 0, 0, 0}, true, false},
    {"Binary1", platform::kRegBinary, {1, 0, 0, 0}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Values, DayLogLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayLogTest, LevelIsReadOncePerProcess) {
  SetLevelDword(1);
  // The count is enough to fix the level at 1. The 0 written next has no effect, and the detailed
  // entry is kept.
  EXPECT_EQ(0, Logger::CountEntries());  // first use reads 1
  SetLevelDword(0);
  EXPECT_TRUE(Logger::LogError(std::wstring(L"detailed"), LogVerbosityLevel::Detailed));
  EXPECT_EQ(1, Logger::CountEntries());
}

TEST_F(DayLogTest, DroppedEntryTouchesNothing) {
  EXPECT_TRUE(Logger::LogError(std::wstring(L"dropped"), LogVerbosityLevel::Detailed));
  EXPECT_TRUE(Logger::LogAction(std::wstring(L"dropped"), Code(3), LogVerbosityLevel::Detailed));
  // Stands ahead of the count, since CountEntries also makes sure that a log exists.
  EXPECT_FALSE(platform::DirectoryExists(LicensingFolder()));
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_4.log")));
}

// ---- line format ------------------------------------------------------------

TEST(DayLogFormat, TimeIsRoundTripIsoWithOffset) {
  LogTimestamp t;
  // The fraction counts units of 100 nanoseconds and is printed with seven digits, so 1250000 is
  // an eighth of a second.
  t.year = 2025, t.month = 3, t.day = 4, t.hour = 9, t.minute = 5, t.second = 7, t.fraction = 1250000;
  t.utcOffsetMinutes = 60;
  EXPECT_EQ(L"2025-03-04T09:05:07.1250000+01:00", FormatLogTime(t));
  // -330 minutes are 5 hours and 30 minutes behind UTC. The sign is written once, in front, giving
  // -05:30.
  t.utcOffsetMinutes = -330;
  t.fraction = 9999999;
  t.hour = 23;
  EXPECT_EQ(L"2025-03-04T23:05:07.9999999-05:30", FormatLogTime(t));
  t.utcOffsetMinutes = 0;
  t.year = 987;
  // Small values are padded: fraction 1 becomes .0000001, and the year 987 becomes 0987.
  t.fraction = 1;
  EXPECT_EQ(L"0987-03-04T23:05:07.0000001+00:00", FormatLogTime(t));
}

TEST(DayLogFormat, LinesOfBothEntryKinds) {
  LogTimestamp t;
  t.year = 2025, t.month = 12, t.day = 31;
  const std::wstring time = FormatLogTime(t);
  EXPECT_EQ(L"[Error] | " + time + L" | disk full", LogEntry(t, std::wstring(L"disk full")).FormatLine());
  // A missing message still gets its separator, so the line ends in a bar and a blank.
  EXPECT_EQ(L"[Error] | " + time + L" | ", LogEntry(t, std::nullopt).FormatLine());
  // Line breaks inside a message are passed through as they are, which means one entry can span
  // several lines of the file.
  EXPECT_EQ(L"[Action] | -7 | " + time + L" | a\r\nb", ActionLogEntry(t, std::wstring(L"a\r\nb"), Code(-7)).FormatLine());
  EXPECT_EQ(L"[Action] | -2147483648 | " + time + L" | x", ActionLogEntry(t, std::wstring(L"x"), Code(INT_MIN)).FormatLine());
  // The UTF-8 form a save writes is the same line.
  const std::wstring odd = std::wstring(L"\u00e9\u4e2d\U0001F600 ") + static_cast<wchar_t>(0xD800) + L"x";
  for (const LogEntry& entry : {LogEntry(t, odd), LogEntry(t, std::nullopt)}) {
    std::string utf8;
    entry.AppendUtf8Line(utf8);
    EXPECT_EQ(platform::ToUtf8(entry.FormatLine()), utf8);
  }
  std::string action;
  ActionLogEntry(t, odd, Code(INT_MIN)).AppendUtf8Line(action);
  EXPECT_EQ(platform::ToUtf8(ActionLogEntry(t, odd, Code(INT_MIN)).FormatLine()), action);
  // Spelled out as bytes because the two forms compared above could be wrong in the same way. The
  // lone surrogate 0xD800 has no UTF-8 form and comes out as the replacement character, EF BF BD.
  const std::string tail = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 \xEF\xBF\xBDx";
  EXPECT_EQ(tail, action.substr(action.size() - tail.size()));
  EXPECT_TRUE(LogEntry(t, std::nullopt).IsError());
  EXPECT_FALSE(ActionLogEntry(t, std::nullopt, Code(0)).IsError());
}

TEST_F(DayLogTest, FileNameHasNoLeadingZerosAndFollowsTheLocalDate) {
  struct Case {
    platform::UtcTicks utc;
    int offsetMinutes;
    const wchar_t* name;
  };
  // The last two cases cross the year in opposite directions: 23:30 UTC plus 60 minutes is 00:30
  // on 1 January 2026, and 00:30 UTC minus 60 minutes is 23:30 on 31 December 2025.
  const Case cases[] = {
      {platform::TicksFromUtcDate(2025, 3, 4, 10), 0, L"2025_3_4.log"},
      {platform::TicksFromUtcDate(2025, 12, 31, 12), 0, L"2025_12_31.log"},
      {platform::TicksFromUtcDate(2025, 12, 31, 23, 30), 60, L"2026_1_1.log"},
      {platform::TicksFromUtcDate(2026, 1, 1, 0, 30), -60, L"2025_12_31.log"},
  };
  for (const Case& c : cases) {
    platform::SetTestTimeZone(platform::TestTimeZone{c.offsetMinutes, c.offsetMinutes, 0, 0});
    platform::SetTestClock(c.utc);
    // A missing path turns into an empty string here and fails the comparison instead of throwing.
    EXPECT_EQ(LogFile(c.name), Logger::GenerateLogFilePath().value_or(L"")) << c.name;
  }
  // Nothing was logged in this test, so asking for the path is what created the folder.
  EXPECT_TRUE(platform::DirectoryExists(LogsFolder()));
}

TEST_F(DayLogTest, GenerateLogFilePathFailsWithoutLocalAppData) {
  ScopedKnownFolder noLocalData(platform::KnownFolder::LocalAppData, std::nullopt);
  // Without the folder, asking for the path throws, while logging, counting and saving report the
  // same trouble through their results: false, 0 and false.
  EXPECT_ANY_THROW(Logger::GenerateLogFilePath());
  EXPECT_ANY_THROW(Native::Logger::GenerateLogFilePath());
  EXPECT_FALSE(Logger::LogError(std::wstring(L"nowhere")));
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_FALSE(Logger::SaveLog());
}

// The folder check of every entry: a "Logs" folder removed (or a licensing
// folder removed with it) between two entries is made again before the
// next one is kept, in whichever local application-data folder is current.
TEST_F(DayLogTest, RemovedLogFoldersAreMadeAgainAtTheNextEntry) {
  const std::wstring today = L"2025_3_4.log";
  ASSERT_TRUE(Logger::LogError(std::wstring(L"first")));
  ASSERT_TRUE(platform::DirectoryExists(LogsFolder()));
  // The first pass removes only "Logs", the second its parent with "Logs" inside, so both levels
  // have to be made again.
  for (const std::wstring& removed : {LogsFolder(), LicensingFolder()}) {
    std::filesystem::remove_all(std::filesystem::path(removed));
    ASSERT_FALSE(platform::DirectoryExists(LogsFolder()));
    ASSERT_TRUE(Logger::LogError(std::wstring(L"again")));
    EXPECT_TRUE(platform::DirectoryExists(LogsFolder()));
  }
  ASSERT_TRUE(Logger::SaveLog());
  // One "first" and two "again": entries waiting in memory outlive the removal of the folders.
  EXPECT_EQ(3u, Lines(LogFile(today)).size());

  const std::wstring elsewhere = platform::JoinPath(isolation_.LocalAppData(), {L"elsewhere"});
  ScopedKnownFolder other(platform::KnownFolder::LocalAppData, elsewhere);
  ASSERT_TRUE(Logger::LogError(std::wstring(L"moved")));
  EXPECT_TRUE(platform::DirectoryExists(platform::JoinPath(elsewhere, {L"Tembrix", L"Licensing", L"Logs"})));
}

// ---- scopes and saves -------------------------------------------------------

TEST_F(DayLogTest, WatcherScopeWritesItsEntriesInOrderAtTheEnd) {
  {
    Native::LogWatcher watcher;
    EXPECT_TRUE(Logger::LogError(std::wstring(L"first")));
    // The clock counts units of 100 nanoseconds, so this is 0.1234567 seconds. The first entry
    // keeps the time at which it was logged, and the next two share the later one.
    platform::AdvanceTestClock(1234567);
    EXPECT_TRUE(Logger::LogAction(std::wstring(L"second \u00e9\U0001F600"), Code(42)));
    EXPECT_TRUE(Logger::LogError(std::wstring(L"third\nline")));
    // Counts the two errors and leaves out the action, while CountEntries takes in both kinds.
    EXPECT_EQ(2, Logger::CountErrors());
    EXPECT_EQ(3, Logger::CountEntries());
    // Nothing reaches the disk while the scope is open; its end does the writing and empties the
    // list.
    EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_4.log")));
  }
  EXPECT_EQ(0, Logger::CountErrors());
  EXPECT_EQ(0, Logger::CountEntries());
  const auto bytes = platform::ReadWholeFile(LogFile(L"2025_3_4.log"));
  ASSERT_TRUE(bytes);
  // Each entry ends with a carriage return and line feed, while the bare line feed inside the
  // third message stays as it was.
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | first\r\n" +
                "[Action] | 42 | 2025-03-04T10:00:00.1234567+00:00 | second \xC3\xA9\xF0\x9F\x98\x80\r\n" +
                "[Error] | 2025-03-04T10:00:00.1234567+00:00 | third\nline\r\n",
            *bytes);
}

// A watcher saves only if entries were added during its own scope. The idle one leaves the waiting
// entry in the list; the busy one then writes the whole list, older entry first.
TEST_F(DayLogTest, ScopeWithoutNewEntriesWritesNothing) {
  EXPECT_TRUE(Logger::LogError(std::wstring(L"waiting")));
  { Native::LogWatcher idle; }
  EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_4.log")));
  EXPECT_EQ(1, Logger::CountEntries());
  {
    Native::LogWatcher busy;
    Logger::LogError(std::wstring(L"new"));
  }
  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | waiting", lines[0]);
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | new", lines[1]);
}

TEST_F(DayLogTest, ScopeLeftByAnExceptionStillSaves) {
  try {
    // Its destructor runs while the stack unwinds, before the handler is entered, and that is
    // where the save happens.
    Native::LogWatcher watcher;
    Logger::LogError(std::wstring(L"before the throw"));
    throw std::runtime_error("sign-in failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(1u, Lines(LogFile(L"2025_3_4.log")).size());
}

// A day file the logger makes holds UTF-8 lines and no byte-order mark, at
// its start or anywhere else.
TEST_F(DayLogTest, DayFileTheLoggerCreatesHasNoByteOrderMark) {
  Logger::LogError(platform::FromUtf16(u"\u00e9t\u00e9"));
  ASSERT_TRUE(Logger::SaveLog());
  // A second save is needed to cover appending, where a mark could otherwise land between the
  // batches.
  Logger::LogError(std::wstring(L"second batch"));
  ASSERT_TRUE(Logger::SaveLog());
  const auto content = platform::ReadWholeFile(LogFile(L"2025_3_4.log"));
  ASSERT_TRUE(content.has_value());
  // Calling rfind with position 0 can only match at the very start, so this is a prefix test.
  EXPECT_EQ(content->rfind(std::string("[Error] | ") + kTime + " | \xC3\xA9t\xC3\xA9\r\n", 0), 0u);
  EXPECT_EQ(content->find("\xEF\xBB\xBF"), std::string::npos);
}

TEST_F(DayLogTest, SaveAppendsBelowEarlierLinesOfAReadOnlyFile) {
  ASSERT_TRUE(platform::CreateDirectories(LogsFolder()));
  const std::wstring file = LogFile(L"2025_3_4.log");
  ASSERT_TRUE(platform::AppendToFile(file, "earlier run\r\n"));
  // Saving has to clear the read-only attribute before it can append, and the checks below show
  // that it stays cleared and that the earlier line survives.
  ASSERT_TRUE(platform::SetReadOnly(file, true));
  Logger::LogError(std::wstring(L"one"));
  ASSERT_TRUE(Logger::SaveLog());
  Logger::LogError(std::wstring(L"two"));
  ASSERT_TRUE(Logger::SaveLog());
  EXPECT_FALSE(platform::IsReadOnly(file));
  const auto lines = Lines(file);
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("earlier run", lines[0]);
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | one", lines[1]);
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | two", lines[2]);
  EXPECT_EQ(platform::ReadWholeFile(file)->find("\xEF\xBB\xBF"), std::string::npos);  // no BOM between batches
}

TEST_F(DayLogTest, SaveWithNothingToWriteFails) {
  EXPECT_FALSE(Logger::SaveLog());  // no log yet
  // Counting starts an empty log, so the next SaveLog fails for a different reason than the first
  // one, which had no log at all.
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_FALSE(Logger::SaveLog());  // empty list: the file is not touched
  EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_4.log")));
  EXPECT_TRUE(Logger::CreateLog(std::wstring(L"  ")));
  Logger::LogError(std::wstring(L"x"));  // blank path: never rolls over
  EXPECT_FALSE(Logger::SaveLog());
}

TEST_F(DayLogTest, FailedSaveKeepsTheEntriesForTheNextSave) {
  Logger::LogError(std::wstring(L"kept"));
  // A folder where the day's file should be: the file cannot be opened.
  const std::wstring file = LogFile(L"2025_3_4.log");
  ASSERT_TRUE(platform::CreateDirectories(file));
  {
    // The save at the end of this scope fails without an exception, and both entries stay in the
    // list.
    Native::LogWatcher watcher;
    Logger::LogAction(std::wstring(L"also kept"), Code(1));
  }
  EXPECT_FALSE(Logger::SaveLog());
  EXPECT_EQ(2, Logger::CountEntries());
  ASSERT_NO_THROW(std::filesystem::remove(std::filesystem::path(platform::NativePathBytes(file))));
  // With the folder gone, the retry writes both entries once, in the order they were logged, and
  // only then is the list emptied.
  EXPECT_TRUE(Logger::SaveLog());
  EXPECT_EQ(0, Logger::CountEntries());
  const auto lines = Lines(file);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | kept", lines[0]);
  EXPECT_EQ(std::string("[Action] | 1 | ") + kTime + " | also kept", lines[1]);
}

TEST_F(DayLogTest, LogStartedForAnotherPathGivesWayToToday) {
  const std::wstring other = LogFile(L"other.log");
  Logger::LogError(std::wstring(L"dropped with the old list"));
  // Starting a log replaces the current list, so the entry waiting in it is discarded without
  // being saved.
  EXPECT_TRUE(Logger::CreateLog(other));
  EXPECT_EQ(0, Logger::CountEntries());  // ensures the log: today's again
  Logger::LogError(std::wstring(L"today"));
  EXPECT_TRUE(Logger::SaveLog());
  EXPECT_FALSE(platform::FileExists(other));
  ASSERT_EQ(1u, Lines(LogFile(L"2025_3_4.log")).size());
}

// The result tells whether logging went well, not whether the condition held, so a false condition
// also returns true. Of the three calls only the second leaves an entry: the first condition
// holds, and the third is above the default level.
TEST_F(DayLogTest, AssertLogsOnlyAFalseCondition) {
  EXPECT_TRUE(Logger::Assert(true, std::wstring(L"fine")));
  EXPECT_TRUE(Logger::Assert(false, std::wstring(L"broken")));
  EXPECT_TRUE(Logger::Assert(false, std::wstring(L"too detailed"), LogVerbosityLevel::Detailed));
  EXPECT_EQ(1, Logger::CountErrors());
}

// ---- native facade ----------------------------------------------------------

TEST_F(DayLogTest, NativeFacadeForwardsAndCutsAtTheFirstNull) {
  EXPECT_EQ(LogFile(L"2025_3_4.log"), Native::Logger::GenerateLogFilePath());
  // The length 10 covers "cut", the null and "hidden" (3 + 1 + 6), so the string really contains
  // the null. The saved line shows that the text ends in front of it.
  EXPECT_TRUE(Native::Logger::LogError(std::wstring(L"cut\0hidden", 10), Native::LogVerbosityLevel::Minimal));
  EXPECT_TRUE(Native::Logger::LogAction(std::wstring(L"act"), static_cast<Native::LogActionCode>(-3),
                                        Native::LogVerbosityLevel::Minimal));
  EXPECT_TRUE(Native::Logger::LogError(std::wstring(L"dropped"), Native::LogVerbosityLevel::Detailed));
  EXPECT_TRUE(Native::Logger::Assert(true, std::wstring(L"fine"), Native::LogVerbosityLevel::Minimal));
  // The error and the action; the detailed entry was dropped and the true assertion logged
  // nothing.
  EXPECT_EQ(2, Native::Logger::CountEntries());
  EXPECT_EQ(1, Native::Logger::CountErrors());
  EXPECT_TRUE(Native::Logger::SaveLog());
  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | cut", lines[0]);
  EXPECT_EQ(std::string("[Action] | -3 | ") + kTime + " | act", lines[1]);
  Native::Logger::DeleteOldLogs(0);  // created at this very instant: not before it
  EXPECT_TRUE(platform::FileExists(LogFile(L"2025_3_4.log")));
  // One clock tick makes the file older than the limit of zero days. The comparison is strict, so
  // the same call left the file alone a moment ago.
  platform::AdvanceTestClock(1);
  Native::Logger::DeleteOldLogs(0);
  EXPECT_FALSE(platform::FileExists(LogFile(L"2025_3_4.log")));
  EXPECT_TRUE(Native::Logger::CreateLog(std::wstring(L"x\0y", 3)));
}

// ---- threads ----------------------------------------------------------------

TEST_F(DayLogTest, ThreadsLoggingAndSavingAtOnceLoseAndTearNothing) {
  constexpr int kThreads = 8, kPerThread = 400;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        // A watcher for each single message makes every pass end in a save, which competes with
        // entries being added by the other threads.
        Native::LogWatcher watcher;
        // The run of x is 50 to 99 characters long and follows from the message number, so a line
        // that was cut or mixed with another no longer fits its own number.
        const std::wstring message = L"t" + std::to_wstring(t) + L" n" + std::to_wstring(i) + L" " +
                                     std::wstring(static_cast<std::size_t>(50 + i % 50), L'x');
        if (i % 2)
          Logger::LogError(message);
        else
          Logger::LogAction(message, Code(t));
        if (i % 16 == 0) Logger::CountErrors();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // The result is ignored on purpose: if the watchers have already written everything, there is
  // nothing left and SaveLog returns false.
  Logger::SaveLog();
  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(static_cast<std::size_t>(kThreads * kPerThread), lines.size());
  std::map<int, int> next;  // per thread, the next message number expected
  for (const std::string& line : lines) {
    const std::size_t at = line.find("| t");
    ASSERT_NE(std::string::npos, at) << line;
    int t = -1, i = -1;
    ASSERT_EQ(2, std::sscanf(line.c_str() + at, "| t%d n%d", &t, &i)) << line;
    // Lines of different threads may interleave, but within one thread the numbers must run 0, 1,
    // 2 without a gap.
    EXPECT_EQ(next[t], i) << "thread " << t << " out of order or lost";
    next[t] = i + 1;
    const std::string expectedTail(static_cast<std::size_t>(50 + i % 50), 'x');
    EXPECT_EQ(expectedTail, line.substr(line.size() - expectedTail.size())) << line;
    // "[Error] | " has 10 characters and "[Action] | " has 11; odd numbers were logged as errors.
    EXPECT_EQ(i % 2 ? "[Error] | " : "[Action] | ", line.substr(0, i % 2 ? 10 : 11));
  }
  // Catches a thread whose lines are missing altogether, which the loop above could not notice.
  EXPECT_EQ(static_cast<std::size_t>(kThreads), next.size());
}

// A dedicated saver thread empties the list while others keep entries: each
// entry is written exactly once and whole, and the counts stay exact.
TEST_F(DayLogTest, SaverThreadAndLoggersShareTheListExactly) {
  constexpr int kLoggers = 6, kPerThread = 500;
  // Tells the saver when to stop. Each logger lowers it after its last entry, so saving goes on as
  // long as entries may still arrive.
  std::atomic<int> running{kLoggers};
  std::thread saver([&] {
    while (running.load() > 0) Logger::SaveLog();
  });
  std::vector<std::thread> loggers;
  for (int t = 0; t < kLoggers; ++t) {
    loggers.emplace_back([t, &running] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::wstring message = L"t" + std::to_wstring(t) + L" n" + std::to_wstring(i) + L" \u00e9" +
                                     std::wstring(static_cast<std::size_t>(i % 97), L'y');
        if (i % 3 == 0)
          Logger::LogAction(message, Code(-t));
        else
          Logger::LogError(message);
      }
      --running;
    });
  }
  for (auto& thread : loggers) thread.join();
  saver.join();
  // Read after both joins, so nothing changes between the two counts and the reading of the file.
  const int unsavedErrors = Logger::CountErrors();
  const int unsaved = Logger::CountEntries();
  std::size_t savedBefore = 0, errorsBefore = 0;
  if (platform::FileExists(LogFile(L"2025_3_4.log"))) {
    for (const std::string& line : Lines(LogFile(L"2025_3_4.log"))) {
      ++savedBefore;
      errorsBefore += line.rfind("[Error] | ", 0) == 0 ? 1 : 0;
    }
  }
  // An entry is either in the file or still in the list, so the two numbers must add up to 6 * 500
  // = 3000. A larger sum would mean a repeated entry, a smaller one a lost entry.
  EXPECT_EQ(static_cast<std::size_t>(kLoggers * kPerThread), savedBefore + static_cast<std::size_t>(unsaved));
  // Every third message, starting with 0, is an action: (500 + 2) / 3 = 167 per thread. That
  // leaves 333 errors per thread and 1998 for six threads.
  EXPECT_EQ(static_cast<std::size_t>(kLoggers * (kPerThread - (kPerThread + 2) / 3)),
            errorsBefore + static_cast<std::size_t>(unsavedErrors));
  // SaveLog returns false for an empty list, so success can be expected only when something is
  // waiting.
  if (unsaved > 0) {
    EXPECT_TRUE(Logger::SaveLog());
  }
  EXPECT_EQ(0, Logger::CountEntries());
  EXPECT_EQ(0, Logger::CountErrors());

  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(static_cast<std::size_t>(kLoggers * kPerThread), lines.size());
  std::map<int, int> next;
  for (const std::string& line : lines) {
    int t = -1, i = -1;
    const std::size_t at = line.find(" | t");
    ASSERT_NE(std::string::npos, at) << line;
    ASSERT_EQ(2, std::sscanf(line.c_str() + at, " | t%d n%d", &t, &i)) << line;
    ASSERT_EQ(next[t], i) << "thread " << t << " lost, repeated or out of order";
    next[t] = i + 1;
    // Message numbers divisible by 3 were logged as actions with the negated thread number as
    // their code, so thread 4 gives "[Action] | -4 | ".
    const std::string head = i % 3 == 0 ? "[Action] | " + std::to_string(-t) + " | " : std::string("[Error] | ");
    // The clock stands still in this test, so the time is the same in each line and the whole line
    // can be compared.
    EXPECT_EQ(head + kTime + " | t" + std::to_string(t) + " n" + std::to_string(i) + " \xC3\xA9" +
                  std::string(static_cast<std::size_t>(i % 97), 'y'),
              line);
  }
  EXPECT_EQ(static_cast<std::size_t>(kLoggers), next.size());
}

// Threads log while another moves the clock across midnight and back: every
// entry lands in the file of the day its own time names, exactly once.
TEST_F(DayLogTest, EntriesLoggedWhileTheDayChangesGoToTheirOwnDaysFile) {
  // One second before midnight, so that the first step forward already changes the day.
  platform::SetTestClock(platform::TicksFromUtcDate(2025, 3, 4, 23, 59, 59));
  constexpr int kLoggers = 4, kPerThread = 300;
  std::atomic<int> running{kLoggers};
  std::thread mover([&] {
    // Back and forth across midnight, a second at a time.
    const platform::UtcTicks steps[] = {platform::kTicksPerSecond, -platform::kTicksPerSecond};
    for (int n = 0; running.load() > 0; ++n) {
      // n / 7 changes every seven rounds, giving seven steps forward and then seven back. The
      // clock therefore swings between 23:59:59 and 00:00:06 and crosses midnight each way.
      platform::AdvanceTestClock(steps[(n / 7) % 2]);
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> loggers;
  for (int t = 0; t < kLoggers; ++t) {
    loggers.emplace_back([t, &running] {
      for (int i = 0; i < kPerThread; ++i) {
        Native::LogWatcher watcher;
        Logger::LogError(L"t" + std::to_wstring(t) + L" n" + std::to_wstring(i));
      }
      --running;
    });
  }
  for (auto& thread : loggers) thread.join();
  mover.join();
  Logger::SaveLog();
  EXPECT_EQ(0, Logger::CountEntries());
  std::set<std::pair<int, int>> seen;
  for (const auto& [file, date] : {std::pair{L"2025_3_4.log", "2025-03-04T"}, std::pair{L"2025_3_5.log", "2025-03-05T"}}) {
    // How the threads are scheduled decides which days receive entries, so either file may be
    // absent. The total at the end still catches lost entries.
    if (!platform::FileExists(LogFile(file))) continue;
    std::map<int, int> last;
    for (const std::string& line : Lines(LogFile(file))) {
      // Ten characters of "[Error] | " and eleven of the date with its T make the 21 compared
      // here.
      ASSERT_EQ(std::string("[Error] | ") + date, line.substr(0, 21)) << "entry in another day's file: " << line;
      int t = -1, i = -1;
      const std::size_t at = line.rfind(" | t");
      ASSERT_NE(std::string::npos, at) << line;
      ASSERT_EQ(2, std::sscanf(line.c_str() + at, " | t%d n%d", &t, &i)) << line;
      // The set spans both files, so an entry written to each of them is caught as well.
      EXPECT_TRUE(seen.insert({t, i}).second) << "written twice: " << line;
      // The numbers have to rise but may skip, because those in between can be in the other day's
      // file. A thread not yet seen starts from -1, so that 0 passes.
      EXPECT_LT(last.count(t) ? last[t] : -1, i) << "out of order within its file: " << line;
      last[t] = i;
    }
  }
  // 4 * 300 = 1200 different pairs: together with the check for repeats, each message was written
  // exactly once.
  EXPECT_EQ(static_cast<std::size_t>(kLoggers * kPerThread), seen.size());
}

// The UTC offset as the lines show it, through the clock's zone: sign, two
// hour digits, a colon and the minutes (half and quarter hours included);
// the day file follows the local date.
TEST_F(DayLogTest, LinesShowTheLocalOffsetOfTheirZone) {
  struct Case {
    int offsetMinutes;
    const char* time;
    const wchar_t* file;
  };
  // The clock stands at 10:00 UTC. 330 minutes ahead is 15:30 on the same day, 660 behind is 23:00
  // on the day before, and 840 ahead is 00:00 on the next day. For -30 the sign must survive
  // although the hour part is zero.
  const Case cases[] = {
      {330, "2025-03-04T15:30:00.0000000+05:30", L"2025_3_4.log"},
      {345, "2025-03-04T15:45:00.0000000+05:45", L"2025_3_4.log"},
      {-570, "2025-03-04T00:30:00.0000000-09:30", L"2025_3_4.log"},
      {-30, "2025-03-04T09:30:00.0000000-00:30", L"2025_3_4.log"},
      {-660, "2025-03-03T23:00:00.0000000-11:00", L"2025_3_3.log"},
      {840, "2025-03-05T00:00:00.0000000+14:00", L"2025_3_5.log"},
      {0, "2025-03-04T10:00:00.0000000+00:00", L"2025_3_4.log"},
  };
  for (const Case& c : cases) {
    platform::SetTestTimeZone(platform::TestTimeZone{c.offsetMinutes, c.offsetMinutes, 0, 0});
    ASSERT_TRUE(Logger::LogError(std::wstring(L"zone")));
    ASSERT_TRUE(Logger::SaveLog());
    const auto lines = Lines(LogFile(c.file));
    ASSERT_FALSE(lines.empty()) << c.time;
    // Several cases write to the same day file, which grows from case to case, so the newest line
    // is the one to compare.
    EXPECT_EQ(std::string("[Error] | ") + c.time + " | zone", lines.back());
  }
}

// An entry that cannot be kept leaves nothing behind: neither in the counts
// nor, once the folder is back, in the file.
TEST_F(DayLogTest, EntryThatCannotBeKeptLeavesNoTrace) {
  ASSERT_TRUE(Logger::LogError(std::wstring(L"kept")));
  {
    // Takes the folder away for this block only; the later save needs it back.
    ScopedKnownFolder none(platform::KnownFolder::LocalAppData, std::nullopt);
    EXPECT_FALSE(Logger::LogAction(std::wstring(L"lost"), Code(5)));
    EXPECT_FALSE(Logger::LogError(std::wstring(L"lost")));
  }
  // The error logged before the block is still counted, so a refused entry neither adds to the
  // list nor disturbs what is in it.
  EXPECT_EQ(1, Logger::CountEntries());
  EXPECT_EQ(1, Logger::CountErrors());
  ASSERT_TRUE(Logger::SaveLog());
  const auto lines = Lines(LogFile(L"2025_3_4.log"));
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(std::string("[Error] | ") + kTime + " | kept", lines[0]);
}

}  // namespace
}  // namespace tbx::test
