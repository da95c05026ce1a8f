#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/DebugOutput.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Registry.h"

namespace tbx::test {
namespace fs = std::filesystem;

namespace {

std::wstring MakeUniqueTempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = L"tbx-test-" + std::to_wstring(rd()) + L"-" +
                              std::to_wstring(counter++) + L"-" + std::to_wstring(stamp % 100000);
    const fs::path candidate = fs::temp_directory_path() / name;
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) return candidate.wstring();
  }
  throw std::runtime_error("cannot create a temporary folder");
}

// The root of the isolation in force; children inherit it.
std::vector<std::wstring>& IsolationStack() {
  static std::vector<std::wstring> stack;
  return stack;
}

void ApplyIsolation(const std::wstring& root) {
  using platform::KnownFolder;
  platform::SetKnownFolderOverride(KnownFolder::LocalAppData, platform::JoinPath(root, {L"LocalAppData"}));
  platform::SetKnownFolderOverride(KnownFolder::CommonAppData, platform::JoinPath(root, {L"CommonAppData"}));
  platform::SetKnownFolderOverride(KnownFolder::CommonProgramFilesX86,
                                   platform::JoinPath(root, {L"CommonProgramFilesX86"}));
  platform::SetRegistryTestRoot(platform::JoinPath(root, {L"Registry"}));
  platform::SetTestTimeZone(platform::TestTimeZone{});
  platform::SetTestClock(DefaultTestInstant());
  platform::SetDebugOutputCapture([](std::string_view) {});
}

std::map<std::string, ChildMain>& Children() {
  static std::map<std::string, ChildMain> children;
  return children;
}

}  // namespace

TempFolder::TempFolder() : path_(MakeUniqueTempFolder()) {}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Read-only files would stop the removal on Windows.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::wstring TempFolder::Sub(std::initializer_list<std::wstring> parts) const {
  return platform::JoinPath(path_, parts);
}

platform::UtcTicks DefaultTestInstant() { return platform::TicksFromUtcDate(2025, 3, 4, 10, 0, 0); }

ScopedIsolation::ScopedIsolation() {
  IsolationStack().push_back(root_.path());
  ApplyIsolation(root_.path());
}

ScopedIsolation::~ScopedIsolation() {
  IsolationStack().pop_back();
  if (!IsolationStack().empty()) ApplyIsolation(IsolationStack().back());
}

std::wstring ScopedIsolation::LocalAppData() const { return root_.Sub({L"LocalAppData"}); }
std::wstring ScopedIsolation::CommonAppData() const { return root_.Sub({L"CommonAppData"}); }
std::wstring ScopedIsolation::CommonProgramFilesX86() const { return root_.Sub({L"CommonProgramFilesX86"}); }

bool RegisterChild(const std::string& name, ChildMain main) {
  Children()[name] = std::move(main);
  return true;
}

int RunChild(const std::string& name, const std::vector<std::wstring>& args) {
  std::vector<std::wstring> argv{L"--tbx-child", std::wstring(name.begin(), name.end()), L"--tbx-root",
                                 IsolationStack().empty() ? std::wstring() : IsolationStack().back()};
  argv.insert(argv.end(), args.begin(), args.end());
  return platform::RunProcessAndWait(platform::CurrentExecutablePath(), argv);
}

// Called by main(): runs a child when asked to, else returns -1.
int RunChildIfAsked(int argc, char** argv) {
  if (argc < 5 || std::string(argv[1]) != "--tbx-child" || std::string(argv[3]) != "--tbx-root") return -1;
  auto found = Children().find(argv[2]);
  if (found == Children().end()) return 97;
  // The wide arguments come from the platform layer: on Windows the narrow
  // argv cannot spell every path or text a parent passes.
  const std::vector<std::wstring> all = platform::ProcessArguments(argc, argv);
  if (all.size() < 5) return 97;
  const std::wstring& root = all[4];
  // A child given no isolation to share gets one of its own: like every
  // test process, it must never reach the real folders, registry or clock.
  std::unique_ptr<ScopedIsolation> own;
  if (root.empty()) {
    own = std::make_unique<ScopedIsolation>();
  } else {
    IsolationStack().push_back(root);
    ApplyIsolation(root);
  }
  std::vector<std::wstring> args(all.begin() + 5, all.end());
  return found->second(args);
}

}  // namespace tbx::test
