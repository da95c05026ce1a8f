// The setters' result when the registry refuses the write itself. The POSIX
// store makes that easy to provoke: a key opens without the store's lock,
// but every change needs it, so a folder in the lock file's place lets
// the open succeed and the write fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/RegistryHelpers.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace {

const std::wstring kPath = L"Software\\Tembrix\\RegistryHelpersTest";

class RegistryHelpersWriteFailureTest : public tbx::test::IsolatedTest {
 protected:
  // Replaces the hive's lock file by a folder of the same name.
  void BlockWrites(const std::wstring& hiveName) {
    const std::wstring lock = isolation_.root().Sub({L"Registry", hiveName + L".lock"});
    ::unlink(tbx::platform::NativePathBytes(lock).c_str());
    ASSERT_TRUE(tbx::platform::CreateDirectories(lock));
  }
};

TEST_F(RegistryHelpersWriteFailureTest, AWriteThatFailsOnAnOpenKeyGivesZeroAndChangesNothing) {
  ASSERT_EQ(setCURegValue(kPath, L"Number", 7), 1);
  ASSERT_EQ(setCURegValue(kPath, L"Text", std::wstring(L"old")), 1);
  ASSERT_EQ(setLMRegValue(kPath, L"Text", std::wstring(L"old")), 1);
  BlockWrites(L"CurrentUser");
  BlockWrites(L"LocalMachine");

  // The key is there and opens for writing; only the write fails.
  tbx::platform::RegistryKey key;
  ASSERT_EQ(key.Open(tbx::platform::Hive::CurrentUser, kPath, tbx::platform::kKeyWrite), 0);
  key.Close();

  EXPECT_EQ(setCURegValue(kPath, L"Number", 8), 0);
  EXPECT_EQ(setCURegValue(kPath, L"Text", std::wstring(L"new")), 0);
  EXPECT_EQ(setLMRegValue(kPath, L"Text", std::wstring(L"new")), 0);
  // A key that is missing cannot be created either.
  EXPECT_EQ(setCURegValue(kPath + L"\\Missing", L"Number", 1), 0);

  int number = 0;
  EXPECT_EQ(getCURegValue(kPath, L"Number", number), 1);
  EXPECT_EQ(number, 7);
  std::wstring text;
  EXPECT_EQ(getCURegValue(kPath, L"Text", text), 1);
  EXPECT_EQ(text, L"old");
  EXPECT_EQ(RegUtils::getLMRegValue(kPath, L"Text", text), 1);
  EXPECT_EQ(text, L"old");
}

}  // namespace
