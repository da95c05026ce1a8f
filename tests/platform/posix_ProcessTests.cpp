// POSIX only: hidden processes leave no zombie; known-folder defaults.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/common/Backend.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::platform {
namespace {

// Children of this process in the zombie state.
int ZombieChildren() {
  int zombies = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return 0;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat("/proc/" + name + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && state == 'Z') ++zombies;
  }
  ::closedir(proc);
  return zombies;
}

TEST(PosixProcessTest, HiddenProcessesAreReaped) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(StartHiddenProcess(L"/bin/true", L"true"));
  ASSERT_TRUE(StartHiddenProcess(L"", L"true --search-path"));  // no program: found on PATH
  int zombies = ZombieChildren();
  for (int i = 0; i < 100 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST(PosixKnownFoldersTest, DefaultsAndEnvironment) {
  {
    test::ScopedEnvironmentVariable data(L"XDG_DATA_HOME", std::wstring(L"/data/home"));
    EXPECT_EQ(backend::SystemKnownFolderPath(KnownFolder::LocalAppData), L"/data/home");
  }
  {
    test::ScopedEnvironmentVariable data(L"XDG_DATA_HOME", std::wstring(L"relative/path"));  // ignored
    const auto fallback = backend::SystemKnownFolderPath(KnownFolder::LocalAppData);
    ASSERT_TRUE(fallback.has_value());
    ASSERT_GE(fallback->size(), 13u);
    EXPECT_EQ(fallback->substr(fallback->size() - 13), L"/.local/share");
  }
  {
    test::ScopedEnvironmentVariable common(L"TEMBRIX_COMMON_APPDATA", std::nullopt);
    EXPECT_EQ(backend::SystemKnownFolderPath(KnownFolder::CommonAppData), L"/var/lib");
  }
  test::ScopedEnvironmentVariable common(L"TEMBRIX_COMMON_APPDATA", std::wstring(L"/srv/common"));
  EXPECT_EQ(backend::SystemKnownFolderPath(KnownFolder::CommonAppData), L"/srv/common");
}

}  // namespace
}  // namespace tbx::platform
