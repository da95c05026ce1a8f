// Registry semantics that both backends share (the Win32 one is the real
// registry, redirected to a private key).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Registry.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

using test::IsolatedTest;

std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text) {
  const std::u16string units = ToUtf16(text) + u'\0';
  std::vector<std::uint8_t> out;
  for (char16_t u : units) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

long Set(Hive hive, const std::wstring& path, const std::wstring& name, std::uint32_t type,
         const std::vector<std::uint8_t>& data) {
  RegistryKey key;
  const long created = key.Create(hive, path, kKeyAllAccess);
  if (created != kErrorSuccess) return created;
  return key.SetValue(name, type, data.data(), static_cast<std::uint32_t>(data.size()));
}

class RegistryTest : public IsolatedTest {};

TEST_F(RegistryTest, ValuesKeepTypeAndBytesAndNamesIgnoreCase) {
  struct Case {
    std::wstring name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  const Case cases[] = {
      {L"Text", kRegSz, Utf16Bytes(L"h\u00e9llo")},
      {L"Expand", kRegExpandSz, Utf16Bytes(L"%TEMP%\\x")},
      {L"Blob", kRegBinary, Bytes({0, 1, 0xFF, 0x7F, 0})},
      {L"Number", kRegDword, Bytes({7, 0, 0, 0})},
      {L"Many", kRegMultiSz, Utf16Bytes(std::wstring(L"a\0b\0", 4))},
      {L"Big", kRegQword, Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
      {L"Odd type", 0x12345, Bytes({9})},
      {L"Empty", kRegBinary, {}},
      {L"", kRegSz, Utf16Bytes(L"default value")},
      {L"\u00c4rger \u65e5\u672c", kRegSz, Utf16Bytes(L"\U0001F600")},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set(Hive::CurrentUser, L"Software\\Tembrix\\Test", c.name, c.type, c.data), kErrorSuccess);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    RegValue value;
    // Key path and value name in another case find the same value.
    ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, L"SOFTWARE\\tembrix\\TEST", CultureToUpper(c.name), value),
              kErrorSuccess);
    EXPECT_EQ(value.type, c.type);
    EXPECT_EQ(value.data, c.data);
  }
  // Hives are apart.
  RegValue other;
  EXPECT_EQ(ReadRegistryValue(Hive::LocalMachine, L"Software\\Tembrix\\Test", L"Text", other), kErrorFileNotFound);
}

// Names Windows allows that are no Unicode text: lone surrogates and, where
// wchar_t has 32 bits, values above U+10FFFF. Each stays a name of its own
// (apart from U+FFFD, which stands for none of them), setting it again
// replaces its one value, and the rest of the hive still reads.
TEST_F(RegistryTest, NamesThatAreNoUnicodeTextKeepEveryCodeUnit) {
  std::vector<std::wstring> names = {
      FromUtf16(std::u16string(u"a\xD800")),         FromUtf16(std::u16string(u"\xDC00" u"b")),
      FromUtf16(std::u16string(u"\xDBFF\xDBFF")),   FromUtf16(std::u16string(u"\xDC00\xD800")),
      FromUtf16(std::u16string(u"a\uFFFD")),         L"a?",
  };
  if (sizeof(wchar_t) == 4) {
    for (const std::uint32_t beyond : {0x110000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
      names.push_back(L"z" + std::wstring(1, static_cast<wchar_t>(beyond)));
  }
  const std::wstring path = L"Software\\Odd" + FromUtf16(std::u16string(u"\xD800"));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(Set(Hive::CurrentUser, path, names[i], kRegDword, Bytes({static_cast<int>(i), round, 0, 0})),
                kErrorSuccess)
          << i;
    }
  }
  ASSERT_EQ(Set(Hive::CurrentUser, L"Software\\Plain", L"Plain", kRegDword, Bytes({7, 0, 0, 0})), kErrorSuccess);
  for (std::size_t i = 0; i < names.size(); ++i) {
    RegValue value;
    ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, path, names[i], value), kErrorSuccess) << i;
    EXPECT_EQ(value.data, Bytes({static_cast<int>(i), 1, 0, 0})) << i;
  }
  RegValue plain;
  EXPECT_EQ(ReadRegistryValue(Hive::CurrentUser, L"Software\\Plain", L"Plain", plain), kErrorSuccess);
  // The key with the lone surrogate is not the key with U+FFFD.
  RegistryKey other;
  EXPECT_EQ(other.Open(Hive::CurrentUser, L"Software\\Odd" + FromUtf16(u"\uFFFD"), kKeyRead), kErrorFileNotFound);
}

TEST_F(RegistryTest, SettingAgainReplacesTypeAndDataWhateverTheCase) {
  ASSERT_EQ(Set(Hive::LocalMachine, L"Software\\A", L"Value", kRegSz, Utf16Bytes(L"long text here")), 0);
  ASSERT_EQ(Set(Hive::LocalMachine, L"software\\a", L"VALUE", kRegDword, Bytes({1, 0, 0, 0})), 0);
  RegValue value;
  ASSERT_EQ(ReadRegistryValue(Hive::LocalMachine, L"Software\\A", L"value", value), kErrorSuccess);
  EXPECT_EQ(value.type, static_cast<std::uint32_t>(kRegDword));
  EXPECT_EQ(value.data, Bytes({1, 0, 0, 0}));
}

TEST_F(RegistryTest, CreateMakesMissingParentsAndOpenFindsOnlyExistingKeys) {
  RegistryKey key;
  EXPECT_EQ(key.Open(Hive::CurrentUser, L"Software\\Deep\\Er\\Key", kKeyRead), kErrorFileNotFound);
  EXPECT_FALSE(key.IsOpen());
  ASSERT_EQ(key.Create(Hive::CurrentUser, L"Software\\Deep\\Er\\Key", kKeyAllAccess), kErrorSuccess);
  EXPECT_TRUE(key.IsOpen());
  key.Close();
  EXPECT_FALSE(key.IsOpen());
  for (const wchar_t* path : {L"Software", L"Software\\Deep", L"software\\DEEP\\er", L"Software\\Deep\\Er\\Key"}) {
    RegistryKey parent;
    EXPECT_EQ(parent.Open(Hive::CurrentUser, path, kKeyRead), kErrorSuccess) << ToUtf8(path);
  }
  RegistryKey sibling;
  EXPECT_EQ(sibling.Open(Hive::CurrentUser, L"Software\\Deep\\Other", kKeyRead), kErrorFileNotFound);
  // Creating an existing key opens it.
  RegistryKey again;
  EXPECT_EQ(again.Create(Hive::CurrentUser, L"SOFTWARE\\deep", kKeyAllAccess), kErrorSuccess);
}

TEST_F(RegistryTest, QueryFollowsRegQueryValueEx) {
  const std::vector<std::uint8_t> data = Utf16Bytes(L"abc");  // 8 bytes
  ASSERT_EQ(Set(Hive::CurrentUser, L"Software\\Q", L"V", kRegSz, data), kErrorSuccess);
  RegistryKey key;
  ASSERT_EQ(key.Open(Hive::CurrentUser, L"Software\\Q", kKeyRead), kErrorSuccess);

  std::uint32_t type = 99, size = 0;
  EXPECT_EQ(key.QueryValue(L"V", &type, nullptr, &size), kErrorSuccess);  // size query
  EXPECT_EQ(type, static_cast<std::uint32_t>(kRegSz));
  EXPECT_EQ(size, 8u);

  std::uint8_t small[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  size = sizeof small;
  EXPECT_EQ(key.QueryValue(L"V", nullptr, small, &size), kErrorMoreData);
  EXPECT_EQ(size, 8u);

  std::uint8_t exact[8] = {};
  size = sizeof exact;
  EXPECT_EQ(key.QueryValue(L"V", nullptr, exact, &size), kErrorSuccess);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(std::memcmp(exact, data.data(), 8), 0);

  std::uint8_t large[32] = {};
  size = sizeof large;
  EXPECT_EQ(key.QueryValue(L"V", nullptr, large, &size), kErrorSuccess);
  EXPECT_EQ(size, 8u);

  size = 4;
  EXPECT_EQ(key.QueryValue(L"Missing", &type, nullptr, &size), kErrorFileNotFound);
  EXPECT_EQ(key.QueryValue(L"Missing", nullptr, large, &size), kErrorFileNotFound);
}

TEST_F(RegistryTest, AccessRightsAndClosedKeys) {
  RegistryKey key;
  ASSERT_EQ(key.Create(Hive::CurrentUser, L"Software\\R", kKeyAllAccess), kErrorSuccess);
  const std::uint32_t one = 1;
  ASSERT_EQ(key.SetValue(L"N", kRegDword, &one, 4), kErrorSuccess);

  RegistryKey reader;
  ASSERT_EQ(reader.Open(Hive::CurrentUser, L"Software\\R", kKeyRead), kErrorSuccess);
  EXPECT_EQ(reader.SetValue(L"N", kRegDword, &one, 4), kErrorAccessDenied);

  RegistryKey writer;
  ASSERT_EQ(writer.Open(Hive::CurrentUser, L"Software\\R", kKeyWrite), kErrorSuccess);
  const std::uint32_t two = 2;
  EXPECT_EQ(writer.SetValue(L"N", kRegDword, &two, 4), kErrorSuccess);
  std::uint32_t read = 0, size = 4;
  EXPECT_EQ(reader.QueryValue(L"N", nullptr, &read, &size), kErrorSuccess);  // an open key sees new data
  EXPECT_EQ(read, 2u);

  RegistryKey closed;
  EXPECT_EQ(closed.QueryValue(L"N", nullptr, &read, &size), kErrorInvalidHandle);
  EXPECT_EQ(closed.SetValue(L"N", kRegDword, &one, 4), kErrorInvalidHandle);

  // A moved key keeps working; the source is closed.
  RegistryKey moved = std::move(reader);
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_EQ(moved.QueryValue(L"N", nullptr, &read, &size), kErrorSuccess);
}

TEST_F(RegistryTest, CallerMistakesGiveTheCodesOfTheWin32Calls) {
  RegistryKey key;
  // Paths are relative to the hive.
  EXPECT_EQ(key.Open(Hive::CurrentUser, L"\\Software", kKeyRead), kErrorBadPathname);
  EXPECT_EQ(key.Create(Hive::CurrentUser, L"\\Software\\M", kKeyAllAccess), kErrorBadPathname);
  EXPECT_FALSE(key.IsOpen());

  ASSERT_EQ(key.Create(Hive::CurrentUser, L"Software\\M", kKeyAllAccess), kErrorSuccess);
  EXPECT_EQ(key.SetValue(L"N", kRegDword, nullptr, 4), kErrorNoAccess);  // a size but no data
  EXPECT_EQ(key.SetValue(L"Nothing", kRegBinary, nullptr, 0), kErrorSuccess);
  RegValue nothing;
  ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, L"Software\\M", L"Nothing", nothing), kErrorSuccess);
  EXPECT_EQ(nothing.type, static_cast<std::uint32_t>(kRegBinary));
  EXPECT_TRUE(nothing.data.empty());

  const std::uint32_t one = 1;
  ASSERT_EQ(key.SetValue(L"N", kRegDword, &one, 4), kErrorSuccess);
  std::uint32_t read = 0, type = 0;
  EXPECT_EQ(key.QueryValue(L"N", &type, &read, nullptr), kErrorInvalidParameter);  // a buffer but no size
  EXPECT_EQ(key.QueryValue(L"N", nullptr, nullptr, nullptr), kErrorSuccess);      // only whether it exists
  EXPECT_EQ(key.QueryValue(L"Missing", nullptr, nullptr, nullptr), kErrorFileNotFound);

  // Rights follow the access asked for, also for a key that was created.
  RegistryKey writer;
  ASSERT_EQ(writer.Open(Hive::CurrentUser, L"Software\\M", kKeyWrite), kErrorSuccess);
  std::uint32_t size = 4;
  EXPECT_EQ(writer.QueryValue(L"N", &type, &read, &size), kErrorAccessDenied);
  RegistryKey reader;
  ASSERT_EQ(reader.Create(Hive::CurrentUser, L"Software\\M\\Sub", kKeyRead), kErrorSuccess);
  EXPECT_EQ(reader.SetValue(L"N", kRegDword, &one, 4), kErrorAccessDenied);
}

// Each child writes its own values into one key of the shared store.
TBX_TEST_CHILD(registry_writer) {
  const std::wstring prefix = args.at(0);
  for (int i = 0; i < 40; ++i) {
    RegistryKey key;
    if (key.Create(Hive::CurrentUser, L"Software\\Shared", kKeyAllAccess) != kErrorSuccess) return 2;
    const std::uint32_t value = static_cast<std::uint32_t>(i);
    if (key.SetValue(prefix + std::to_wstring(i), kRegDword, &value, 4) != kErrorSuccess) return 3;
  }
  return 0;
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  int first = -1, second = -1;
  std::thread a([&] { first = test::RunChild("registry_writer", {L"a"}); });
  std::thread b([&] { second = test::RunChild("registry_writer", {L"b"}); });
  a.join();
  b.join();
  ASSERT_EQ(first, 0);
  ASSERT_EQ(second, 0);
  for (const wchar_t* prefix : {L"a", L"b"}) {
    for (int i = 0; i < 40; ++i) {
      RegValue value;
      ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, L"Software\\Shared", prefix + std::to_wstring(i), value),
                kErrorSuccess)
          << ToUtf8(prefix) << i;
      EXPECT_EQ(value.data, Bytes({i, 0, 0, 0}));
    }
  }
}

TEST_F(RegistryTest, ThreadsWritingWhileOthersReadLoseNothingAndNeverSeeHalfAStore) {
  constexpr int kWriters = 4, kValues = 20;
  std::atomic<bool> done{false};
  std::atomic<int> badReads{0};
  std::thread reader([&] {
    while (!done) {
      RegValue value;
      const long result = ReadRegistryValue(Hive::CurrentUser, L"Software\\Threads", L"w0-0", value);
      if (result != kErrorSuccess && result != kErrorFileNotFound) ++badReads;
    }
  });
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kValues; ++i) {
        const std::vector<std::uint8_t> data = Bytes({w, i, 0, 0});
        if (Set(Hive::CurrentUser, L"Software\\Threads", L"w" + std::to_wstring(w) + L"-" + std::to_wstring(i), kRegDword,
                data) != kErrorSuccess)
          ++failures;
      }
    });
  }
  for (std::thread& t : writers) t.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(badReads, 0);
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kValues; ++i) {
      RegValue value;
      ASSERT_EQ(ReadRegistryValue(Hive::CurrentUser, L"Software\\Threads",
                                  L"W" + std::to_wstring(w) + L"-" + std::to_wstring(i), value),
                kErrorSuccess);
      EXPECT_EQ(value.data, Bytes({w, i, 0, 0}));
    }
  }
}

}  // namespace
}  // namespace tbx::platform
