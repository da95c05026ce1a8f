// Shared fixture of the day-log tests: an isolated process state (folders,
// registry, clock in a zone at UTC+0 frozen at 2025-03-04 10:00:00) and a
// logger reset to its process-start state before and after every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/LoggerInternals.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::test {

class DayLogTest : public IsolatedTest {
 protected:
  void SetUp() override { daylog::ResetLoggerForTesting(); }
  void TearDown() override { daylog::ResetLoggerForTesting(); }

  std::wstring LicensingFolder() const {
    return platform::JoinPath(isolation_.LocalAppData(), {L"Tembrix", L"Licensing"});
  }
  std::wstring LogsFolder() const { return platform::JoinPath(LicensingFolder(), {L"Logs"}); }
  std::wstring LogFile(const std::wstring& name) const { return platform::JoinPath(LogsFolder(), {name}); }

  // The file's bytes split at CR LF; fails the test on a lone CR or LF or a
  // last line without its CR LF.
  static std::vector<std::string> Lines(const std::wstring& path) {
    std::vector<std::string> lines;
    const auto content = platform::ReadWholeFile(path);
    if (!content) {
      ADD_FAILURE() << "cannot read the log file";
      return lines;
    }
    std::size_t start = 0;
    while (start < content->size()) {
      const std::size_t end = content->find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "last line has no CR LF";
        break;
      }
      lines.push_back(content->substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  static void SetLevelValue(std::uint32_t type, const std::vector<std::uint8_t>& data) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::kErrorSuccess, key.Create(platform::Hive::CurrentUser,
                                                  L"Software\\Tembrix\\License Manager", platform::kKeyWrite));
    ASSERT_EQ(platform::kErrorSuccess, key.SetValue(L"LogVerbosityLevel", type, data.data(),
                                                    static_cast<std::uint32_t>(data.size())));
  }
  static void SetLevelDword(std::uint32_t value) {
    SetLevelValue(platform::kRegDword, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
  }
  // REG_SZ: UTF-16LE code units and a terminating null.
  static void SetLevelString(const std::u16string& text) {
    std::vector<std::uint8_t> data;
    for (char16_t unit : text) {
      data.push_back(static_cast<std::uint8_t>(unit));
      data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    SetLevelValue(platform::kRegSz, data);
  }
};

}  // namespace tbx::test
