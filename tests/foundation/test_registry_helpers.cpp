#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/RegistryHelpers.h"
#include "foundation/UserDataFolder.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace std::string_literals;
using tbx::platform::Hive;

const std::wstring kPath = L"Software\\Tembrix\\RegistryHelpersTest";

// Writes a value of any type and bytes straight through the registry layer.
void PutRaw(Hive hive, const std::wstring& path, const std::wstring& name, std::uint32_t type,
            const std::vector<std::uint8_t>& bytes) {
  tbx::platform::RegistryKey key;
  ASSERT_EQ(key.Create(hive, path, tbx::platform::kKeyAllAccess), 0);
  ASSERT_EQ(key.SetValue(name, type, bytes.data(), static_cast<std::uint32_t>(bytes.size())), 0);
}

tbx::platform::RegValue GetRaw(Hive hive, const std::wstring& path, const std::wstring& name) {
  tbx::platform::RegValue value;
  EXPECT_EQ(tbx::platform::ReadRegistryValue(hive, path, name, value), 0);
  return value;
}

class RegistryHelpersTest : public tbx::test::IsolatedTest {};

TEST_F(RegistryHelpersTest, IntegerRoundTripsAsDword) {
  ASSERT_EQ(setCURegValue(kPath, L"Seven", 7), 1);
  ASSERT_EQ(setCURegValue(kPath, L"Negative", -5), 1);
  int value = 0;
  EXPECT_EQ(getCURegValue(kPath, L"Seven", value), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(getCURegValue(kPath, L"negative", value), 1);  // names ignore case
  EXPECT_EQ(value, -5);

  const auto raw = GetRaw(Hive::CurrentUser, kPath, L"Negative");
  EXPECT_EQ(raw.type, tbx::platform::kRegDword);
  EXPECT_EQ(raw.data, (std::vector<std::uint8_t>{0xFB, 0xFF, 0xFF, 0xFF}));
}

TEST_F(RegistryHelpersTest, IntegerGetterTakesAnyValueOfAtMostFourBytes) {
  PutRaw(Hive::CurrentUser, kPath, L"Short", tbx::platform::kRegBinary, {0x34, 0x12});
  ASSERT_EQ(setCURegValue(kPath, L"Text", std::wstring(L"ab")), 1);

  int value = 99;
  EXPECT_EQ(getCURegValue(kPath, L"Short", value), 1);
  EXPECT_EQ(value, 0x1234);

  value = 99;
  EXPECT_EQ(getCURegValue(kPath, L"Text", value), 0);  // 6 bytes do not fit
  EXPECT_EQ(value, 99);
  EXPECT_EQ(getCURegValue(kPath, L"Missing", value), 0);
  EXPECT_EQ(getCURegValue(L"Software\\NoSuchKey", L"Seven", value), 0);
  EXPECT_EQ(value, 99);
}

TEST_F(RegistryHelpersTest, TextIsStoredAsUtf16WithOneTerminator) {
  const std::wstring smiley = tbx::platform::FromUtf16(u"\U0001F600");
  ASSERT_EQ(setCURegValue(kPath, L"Abc", std::wstring(L"abc")), 1);
  ASSERT_EQ(setCURegValue(kPath, L"Cut", L"ab\0cd"s), 1);
  ASSERT_EQ(setCURegValue(kPath, L"Wide", L"\u00E9" + smiley), 1);

  auto raw = GetRaw(Hive::CurrentUser, kPath, L"Abc");
  EXPECT_EQ(raw.type, tbx::platform::kRegSz);
  EXPECT_EQ(raw.data, (std::vector<std::uint8_t>{'a', 0, 'b', 0, 'c', 0, 0, 0}));
  EXPECT_EQ(GetRaw(Hive::CurrentUser, kPath, L"Cut").data.size(), 6u);  // up to the first null
  EXPECT_EQ(GetRaw(Hive::CurrentUser, kPath, L"Wide").data.size(), 8u);  // 3 UTF-16 units + null

  std::wstring text;
  EXPECT_EQ(getCURegValue(kPath, L"Abc", text), 1);
  EXPECT_EQ(text, L"abc");
  EXPECT_EQ(getCURegValue(kPath, L"Cut", text), 1);
  EXPECT_EQ(text, L"ab");
  EXPECT_EQ(getCURegValue(kPath, L"Wide", text), 1);
  EXPECT_EQ(text, L"\u00E9" + smiley);
}

TEST_F(RegistryHelpersTest, TextGetterTakesAnyValueAsUtf16) {
  ASSERT_EQ(setCURegValue(kPath, L"Empty", std::wstring()), 1);
  PutRaw(Hive::CurrentUser, kPath, L"Unterminated", tbx::platform::kRegBinary, {'x', 0, 'y', 0});

  std::wstring text = L"before";
  EXPECT_EQ(getCURegValue(kPath, L"Empty", text), 1);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(getCURegValue(kPath, L"Unterminated", text), 1);
  EXPECT_EQ(text, L"xy");

  text = L"before";
  EXPECT_EQ(getCURegValue(kPath, L"Missing", text), 0);
  EXPECT_EQ(getCURegValue(L"Software\\NoSuchKey", L"Empty", text), 0);
  EXPECT_EQ(text, L"before");
}

TEST_F(RegistryHelpersTest, LocalMachineGetterFitsInto2048Characters) {
  const std::wstring fits(2047, L'f');
  ASSERT_EQ(setLMRegValue(kPath, L"Fits", fits), 1);
  ASSERT_EQ(setLMRegValue(kPath, L"JustTooLong", std::wstring(2048, L'x')), 1);
  ASSERT_EQ(setLMRegValue(kPath, L"Long", std::wstring(3000, L'l')), 1);

  std::wstring text = L"before";
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"Long", text), 0);
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"JustTooLong", text), 0);
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"Missing", text), 0);
  EXPECT_EQ(text, L"before");
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"Fits", text), 1);
  EXPECT_EQ(text, fits);

  // The hives are separate: the current user has none of these.
  EXPECT_EQ(getCURegValue(kPath, L"Fits", text), 0);
}

TEST_F(RegistryHelpersTest, SettersCreateMissingKeysWithTheirParents) {
  const std::wstring deep = L"Software\\Tembrix\\A\\B\\C";
  ASSERT_EQ(setCURegValue(deep, L"Name", std::wstring(L"v")), 1);
  tbx::platform::RegistryKey parent;
  EXPECT_EQ(parent.Open(Hive::CurrentUser, L"Software\\Tembrix\\A\\B", tbx::platform::kKeyRead),
            0);
  std::wstring text;
  EXPECT_EQ(getCURegValue(deep, L"Name", text), 1);
  EXPECT_EQ(text, L"v");

  // An existing value is replaced, type included.
  ASSERT_EQ(setCURegValue(deep, L"Name", 3), 1);
  EXPECT_EQ(GetRaw(Hive::CurrentUser, deep, L"Name").type, tbx::platform::kRegDword);
}

// The registry refuses the write itself (through the fault point, on every
// backend): the key opens, the setters give 0 and nothing changes; the
// getters still read.
TEST_F(RegistryHelpersTest, AWriteTheRegistryRefusesGivesZeroAndChangesNothing) {
  ASSERT_EQ(setCURegValue(kPath, L"Number", 7), 1);
  ASSERT_EQ(setLMRegValue(kPath, L"Text", std::wstring(L"old")), 1);
  const auto currentUser = tbx::test::ScopedFault::Registry(Hive::CurrentUser, kPath, tbx::platform::kFaultWrite);
  const auto localMachine = tbx::test::ScopedFault::Registry(Hive::LocalMachine, kPath, tbx::platform::kFaultWrite);
  tbx::platform::RegistryKey key;
  EXPECT_EQ(key.Open(Hive::CurrentUser, kPath, tbx::platform::kKeyWrite), 0);
  EXPECT_EQ(setCURegValue(kPath, L"Number", 8), 0);
  EXPECT_EQ(setLMRegValue(kPath, L"Text", std::wstring(L"new")), 0);
  EXPECT_EQ(setCURegValue(kPath + L"\\Missing", L"Number", 1), 0);
  int number = 0;
  EXPECT_EQ(getCURegValue(kPath, L"Number", number), 1);
  EXPECT_EQ(number, 7);
  std::wstring text;
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"Text", text), 1);
  EXPECT_EQ(text, L"old");
  // A key nobody may read gives nothing.
  const auto unreadable = tbx::test::ScopedFault::Registry(Hive::CurrentUser, kPath, tbx::platform::kFaultOpen);
  EXPECT_EQ(getCURegValue(kPath, L"Number", number), 0);
}

TEST_F(RegistryHelpersTest, GetUserDataFolderGivesTheLocalAppDataFolder) {
  std::wstring folder = L"junk";
  EXPECT_TRUE(GetUserDataFolder(folder));
  EXPECT_EQ(folder, isolation_.LocalAppData());

  tbx::test::ScopedKnownFolder none(tbx::platform::KnownFolder::LocalAppData, std::nullopt);
  folder = L"junk";
  EXPECT_FALSE(GetUserDataFolder(folder));
  EXPECT_EQ(folder, L"");
}

}  // namespace
