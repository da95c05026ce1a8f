// POSIX: the credentials file is readable by its user only.
#include <sys/stat.h>

#include "signin/CredentialsManager.h"
#include "tests/signin/SignInTestUtil.h"

namespace tbx::test {
namespace {

class CredentialsModeTest : public SignInTest {};

TEST_F(CredentialsModeTest, WrittenFileIsOwnerOnly) {
  Write(CredentialsFile(), "<NamedUser Email=\"old@b.example\"/>");
  ASSERT_EQ(::chmod(platform::NativePathBytes(CredentialsFile()).c_str(), 0644), 0);
  ASSERT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));
  struct stat info {};
  ASSERT_EQ(::stat(platform::NativePathBytes(CredentialsFile()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace tbx::test
