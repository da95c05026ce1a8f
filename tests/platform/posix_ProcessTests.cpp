// POSIX only: hidden processes leave no zombie; known-folder defaults.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Environment.h"
#include "platform/KnownFolders.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::platform {
namespace {

// Children of this process in the zombie state.
int ZombieChildren() {
  int zombies = 0;
  DIR* proc = ::opendir("/proc");
  // Where /proc cannot be opened the count is 0, the same as for no zombies.
  if (proc == nullptr) return 0;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    // Only the entries made up of digits are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat("/proc/" + name + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold blanks or a closing parenthesis,
    // so the fields are counted from the last one. In "42 (a) b) Z 7" that leaves "Z 7", the state
    // and the parent.
    const std::size_t close = line.rfind(')');
    // A process can vanish between the listing and the read; its line is then empty and it is
    // skipped.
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
  // A child is a zombie from its exit until it is waited for, so a short-lived one is no failure.
  // The loop allows about five seconds, 100 rounds of 50 ms, and ends early once none is left.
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
    // "/.local/share" has 13 characters. The size is checked first because the unsigned
    // subtraction below would wrap on a shorter path.
    ASSERT_GE(fallback->size(), 13u);
    EXPECT_EQ(fallback->substr(fallback->size() - 13), L"/.local/share");
  }
  {
    // Unset on purpose, so that a value from the host's environment cannot hide the default.
    test::ScopedEnvironmentVariable common(L"TEMBRIX_COMMON_APPDATA", std::nullopt);
    EXPECT_EQ(backend::SystemKnownFolderPath(KnownFolder::CommonAppData), L"/var/lib");
  }
  test::ScopedEnvironmentVariable common(L"TEMBRIX_COMMON_APPDATA", std::wstring(L"/srv/common"));
  EXPECT_EQ(backend::SystemKnownFolderPath(KnownFolder::CommonAppData), L"/srv/common");
}

// The quick answer must be the one the built path gives, for every shape
// of the two variables it reads, and turn down any other path.
TEST(PosixKnownFoldersTest, QuickPathCheckAgreesWithTheBuiltPath) {
  // nullopt leaves a variable unset, while an empty string sets it to nothing; both forms are
  // covered.
  struct Case {
    std::optional<std::wstring> xdg, home;
  };
  const Case cases[] = {
      {L"/data/home", L"/home/u"},     {L"/data/h\u00e9me", L"/home/u"}, {L"relative", L"/home/u"},
      {L"", L"/home/u"},               {std::nullopt, L"/home/u"},       {std::nullopt, L"/home/u/"},
      {std::nullopt, L"/h\u00f4me/u"}, {std::nullopt, L""},              {L"/", L"/"},
  };
  for (const Case& c : cases) {
    test::ScopedEnvironmentVariable xdg(L"XDG_DATA_HOME", c.xdg);
    test::ScopedEnvironmentVariable home(L"HOME", c.home);
    // The built path serves as the reference, so the table needs no expected values. It must exist
    // even with XDG_DATA_HOME unset and HOME empty.
    const auto built = backend::SystemKnownFolderPath(KnownFolder::LocalAppData);
    ASSERT_TRUE(built.has_value());
    const std::wstring label = c.xdg.value_or(L"(unset)") + L" " + c.home.value_or(L"(unset)");
    EXPECT_TRUE(backend::SystemKnownFolderPathIs(KnownFolder::LocalAppData, *built)) << ToUtf8(label);
    // One character more, one character less and nothing at all: a check that compares only a
    // prefix or skips the length would accept one of these.
    for (const std::wstring& other : {*built + L"x", built->substr(0, built->size() - 1), std::wstring()})
      EXPECT_FALSE(backend::SystemKnownFolderPathIs(KnownFolder::LocalAppData, other)) << ToUtf8(label);
  }
  // An override answers for the system, also when it says there is no
  // folder.
  {
    test::ScopedKnownFolder local(KnownFolder::LocalAppData, std::wstring(L"/over/ride"));
    EXPECT_TRUE(IsKnownFolderPath(KnownFolder::LocalAppData, L"/over/ride"));
    EXPECT_FALSE(IsKnownFolderPath(KnownFolder::LocalAppData, L"/over/rid"));
  }
  test::ScopedKnownFolder none(KnownFolder::LocalAppData, std::nullopt);
  // No folder is not the same as an empty path, so the empty string must not match either.
  EXPECT_FALSE(IsKnownFolderPath(KnownFolder::LocalAppData, L""));
}

}  // namespace
}  // namespace tbx::platform
