// POSIX files: who may read what an atomic write leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

mode_t ModeOf(const std::wstring& path) {
  struct stat info {};
  EXPECT_EQ(::stat(NativePathBytes(path).c_str(), &info), 0);
  // The mask drops the file type bits, leaving only the permissions to compare.
  return info.st_mode & 0777;
}

TEST(PosixFilesTest, OwnerOnlyAtomicWriteNarrowsAWiderFile) {
  test::TempFolder folder;
  const std::wstring file = folder.Sub({L"private.xml"});
  ASSERT_TRUE(WriteFileAtomically(file, "shared"));
  // chmod is not subject to the umask, so the file surely starts out wider than 0600. Keeping the
  // old file's mode on replacement would then show up as 0666.
  ASSERT_EQ(::chmod(NativePathBytes(file).c_str(), 0666), 0);
  ASSERT_TRUE(WriteFileAtomically(file, "private", FileAccess::OwnerOnly));
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ReadWholeFile(file), "private");
}

}  // namespace
}  // namespace tbx::platform
