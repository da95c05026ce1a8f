// The machine identifier: created once per user, the same in every later
// call and process, one identifier when two processes start at once, and
// the empty text when the store cannot keep one.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/RegistryHelpers.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "signin/MachineIdentity.h"
#include "signin/NamedAccountManager.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/CallWithin.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using tbx::platform::ToUtf8;

bool LooksLikeUuid(const std::wstring& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const wchar_t c = id[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != L'-') return false;
    } else if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) {
      return false;
    }
  }
  return id[14] == L'4';
}

fs::path FsPath(const std::wstring& path) {
  const std::string utf8 = ToUtf8(path);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

bool WaitForFile(const std::wstring& path, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!tbx::platform::FileExists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// args: output file [, ready file, go file]. Writes the identifier it got.
TBX_TEST_CHILD(umn_child) {
  if (args.size() >= 3) {
    tbx::platform::WriteFileAtomically(args[1], "ready");
    if (!WaitForFile(args[2], std::chrono::seconds(60))) return 3;
  }
  const std::wstring id = NamedAccountManager::ComputeUMN();
  return tbx::platform::WriteFileAtomically(args[0], ToUtf8(id)) ? 0 : 2;
}

std::wstring ReadText(const std::wstring& path) {
  const auto bytes = tbx::platform::ReadWholeFile(path);
  return bytes ? tbx::platform::FromUtf8(*bytes) : std::wstring(L"<unreadable>");
}

// Short lock times, so that waiting and ageing take no real seconds.
class ShortLockTimes {
 public:
  explicit ShortLockTimes(std::chrono::milliseconds wait, std::chrono::milliseconds staleAfter) {
    tbx::signin::SetLockTimesForTesting(tbx::signin::LockTimes{wait, staleAfter});
  }
  ~ShortLockTimes() { tbx::signin::SetLockTimesForTesting(std::nullopt); }
  ShortLockTimes(const ShortLockTimes&) = delete;
  ShortLockTimes& operator=(const ShortLockTimes&) = delete;
};

// A lock folder older than the stale limit (here: any age).
constexpr std::chrono::milliseconds kStaleAtOnce{0};
// A lock folder that stays fresh for the whole test.
constexpr std::chrono::milliseconds kNeverStale{std::chrono::hours(1)};

class MachineIdentifierTest : public tbx::test::IsolatedTest {};

TEST_F(MachineIdentifierTest, CreatedOnFirstUseAndKeptPerUser) {
  std::wstring stored;
  EXPECT_EQ(getCURegValue(tbx::signin::kMachineIdentifierKey, tbx::signin::kMachineIdentifierValue, stored), 0);
  const std::wstring first = NamedAccountManager::ComputeUMN();
  EXPECT_TRUE(LooksLikeUuid(first)) << ToUtf8(first);
  EXPECT_EQ(NamedAccountManager::ComputeUMN(), first);
  ASSERT_EQ(getCURegValue(tbx::signin::kMachineIdentifierKey, tbx::signin::kMachineIdentifierValue, stored), 1);
  EXPECT_EQ(stored, first);
  // No lock folder is left behind.
  EXPECT_FALSE(tbx::platform::DirectoryExists(
      tbx::platform::JoinPath(isolation_.LocalAppData(), {L"Tembrix.MachineIdentifier.lock"})));

  // Another user (another private registry) gets another identifier.
  tbx::test::ScopedIsolation otherUser;
  const std::wstring other = NamedAccountManager::ComputeUMN();
  EXPECT_TRUE(LooksLikeUuid(other));
  EXPECT_NE(other, first);
}

TEST_F(MachineIdentifierTest, AStoredValueIsUsedAsItStands) {
  ASSERT_EQ(setCURegValue(tbx::signin::kMachineIdentifierKey, tbx::signin::kMachineIdentifierValue,
                          std::wstring(L"kept-by-an-earlier-version")),
            1);
  EXPECT_EQ(NamedAccountManager::ComputeUMN(), L"kept-by-an-earlier-version");
}

TEST_F(MachineIdentifierTest, LaterProcessesGetTheSameIdentifier) {
  const std::wstring here = NamedAccountManager::ComputeUMN();
  const std::wstring out = isolation_.root().Sub({L"child.txt"});
  ASSERT_EQ(tbx::test::RunChild("umn_child", {out}), 0);
  EXPECT_EQ(ReadText(out), here);
}

TEST_F(MachineIdentifierTest, TwoProcessesStartingAtOnceEndWithOneIdentifier) {
  for (int round = 0; round < 3; ++round) {
    tbx::test::ScopedIsolation fresh;
    const auto& root = fresh.root();
    const std::wstring go = root.Sub({L"go"});
    int codes[2] = {-1, -1};
    std::thread children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = std::thread([&, i] {
        codes[i] = tbx::test::RunChild(
            "umn_child", {root.Sub({L"out" + std::to_wstring(i)}), root.Sub({L"ready" + std::to_wstring(i)}), go});
      });
    }
    const bool ready = WaitForFile(root.Sub({L"ready0"}), std::chrono::seconds(60)) &&
                       WaitForFile(root.Sub({L"ready1"}), std::chrono::seconds(60));
    tbx::platform::WriteFileAtomically(go, "go");
    for (auto& t : children) t.join();
    ASSERT_TRUE(ready);
    ASSERT_EQ(codes[0], 0);
    ASSERT_EQ(codes[1], 0);
    const std::wstring a = ReadText(root.Sub({L"out0"}));
    const std::wstring b = ReadText(root.Sub({L"out1"}));
    EXPECT_TRUE(LooksLikeUuid(a)) << ToUtf8(a);
    EXPECT_EQ(a, b) << "round " << round;
    EXPECT_EQ(NamedAccountManager::ComputeUMN(), a);
  }
}

TEST_F(MachineIdentifierTest, ALockLeftByADeadProcessIsBrokenAfterAWhile) {
  const fs::path lock = FsPath(tbx::platform::JoinPath(isolation_.LocalAppData(), {L"Tembrix.MachineIdentifier.lock"}));
  fs::create_directories(lock);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // older than the stale limit of no time
  ShortLockTimes times(std::chrono::seconds(5), kStaleAtOnce);
  EXPECT_TRUE(LooksLikeUuid(NamedAccountManager::ComputeUMN()));
  EXPECT_FALSE(fs::exists(lock));
}

// The identifier, from a call that must be over within `limit`.
std::wstring IdentifierWithin(std::chrono::seconds limit) {
  return tbx::test::CallWithin(limit, "the machine identifier", &NamedAccountManager::ComputeUMN);
}

// A lock folder that nobody removes: one held by a live process (fresh), or
// one older than the stale limit that cannot be removed because something
// lies inside it. Either way the caller gives up at its deadline with the
// empty text, stores nothing and leaves the folder alone; a later call,
// with the folder gone, creates the identifier.
TEST_F(MachineIdentifierTest, ALockThatStaysGivesTheEmptyTextAtTheDeadline) {
  struct Case {
    const char* name;
    bool stale;
  };
  for (const Case& c : {Case{"held by a live process", false}, Case{"stale, with a file inside", true}}) {
    SCOPED_TRACE(c.name);
    tbx::test::ScopedIsolation fresh;
    const fs::path lock = FsPath(tbx::platform::JoinPath(fresh.LocalAppData(), {L"Tembrix.MachineIdentifier.lock"}));
    fs::create_directories(lock);
    if (c.stale) std::ofstream(lock / "left-behind") << "x";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ShortLockTimes times(std::chrono::milliseconds(200), c.stale ? kStaleAtOnce : kNeverStale);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(IdentifierWithin(std::chrono::seconds(20)), L"");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(fs::exists(lock));
    std::wstring stored;
    EXPECT_EQ(getCURegValue(tbx::signin::kMachineIdentifierKey, tbx::signin::kMachineIdentifierValue, stored), 0);

    fs::remove_all(lock);
    const std::wstring later = IdentifierWithin(std::chrono::seconds(20));
    EXPECT_TRUE(LooksLikeUuid(later)) << ToUtf8(later);
  }
}

TEST_F(MachineIdentifierTest, AStoreThatCannotKeepAValueGivesTheEmptyText) {
  // The registry refuses every write below the settings key.
  const auto fault = tbx::test::ScopedFault::Registry(tbx::platform::Hive::CurrentUser,
                                                      L"Software\\Tembrix", tbx::platform::kFaultWrite);
  ASSERT_EQ(setCURegValue(L"Software\\Tembrix\\Probe", L"probe", 1), 0);
  EXPECT_EQ(NamedAccountManager::ComputeUMN(), L"");
  EXPECT_EQ(NamedAccountManager::ComputeUMN(), L"");
}

}  // namespace
