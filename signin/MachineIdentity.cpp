#include "signin/MachineIdentity.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "foundation/RegistryHelpers.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

namespace tbx::signin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kLockWait = 5s;
constexpr auto kStaleLock = 30s;

// Test values of the two times; negative: not set.
std::atomic<std::chrono::milliseconds::rep> g_lockWaitForTesting{-1};
std::atomic<std::chrono::milliseconds::rep> g_staleLockForTesting{-1};

std::chrono::milliseconds LockWait() {
  const auto wait = g_lockWaitForTesting.load();
  return wait < 0 ? std::chrono::milliseconds(kLockWait) : std::chrono::milliseconds(wait);
}

std::chrono::milliseconds StaleLock() {
  const auto stale = g_staleLockForTesting.load();
  return stale < 0 ? std::chrono::milliseconds(kStaleLock) : std::chrono::milliseconds(stale);
}

fs::path ToFsPath(const std::wstring& path) {
  const std::string utf8 = platform::ToUtf8(path);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

bool ReadStored(std::wstring& id) {
  std::wstring value;
  if (!getCURegValue(kMachineIdentifierKey, kMachineIdentifierValue, value)) return false;
  // A REG_SZ value carries its terminator; keep the text before it.
  if (const auto nul = value.find(L'\0'); nul != std::wstring::npos) value.resize(nul);
  if (value.empty()) return false;
  id = value;
  return true;
}

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 128 random bits; the system's entropy source when it has one.
void RandomBits(std::uint64_t& hi, std::uint64_t& lo) {
  try {
    std::random_device rd;
    hi = (std::uint64_t{rd()} << 32) | rd();
    lo = (std::uint64_t{rd()} << 32) | rd();
    return;
  } catch (...) {
  }
  int local = 0;
  std::uint64_t state = static_cast<std::uint64_t>(
                            std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
                        (std::uint64_t{platform::CurrentThreadId()} << 32) ^
                        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local));
  hi = SplitMix(state);
  lo = SplitMix(state);
}

std::wstring NewIdentifier() {
  std::uint64_t hi = 0, lo = 0;
  RandomBits(hi, lo);
  hi = (hi & ~0xF000ull) | 0x4000ull;                          // version 4
  lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);          // RFC 4122 variant
  static const wchar_t hex[] = L"0123456789abcdef";
  std::wstring out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += L'-';
    const std::uint64_t word = i < 16 ? hi : lo;
    const int shift = 60 - 4 * (i % 16);
    out += hex[(word >> shift) & 0xF];
  }
  return out;
}

// The cross-process lock around the first creation (see the header).
class CreationLock {
 public:
  enum class State {
    Held,      // ours: create the value under it
    NoLock,    // no lock can exist here (no folder for it): create without it
    TimedOut,  // someone else's lock stayed past the deadline: give up
  };

  CreationLock() {
    const auto folder = platform::GetKnownFolderPath(platform::KnownFolder::LocalAppData);
    if (!folder || folder->empty()) return;
    const fs::path base = ToFsPath(*folder);
    std::error_code ec;
    fs::create_directories(base, ec);
    path_ = ToFsPath(platform::JoinPath(*folder, {L"Tembrix.MachineIdentifier.lock"}));
    const auto deadline = std::chrono::steady_clock::now() + LockWait();
    // Every round ends at the deadline, whatever the folder does: a lock
    // that is stale but cannot be removed (something inside it, or no right
    // to remove it) and one broken and re-taken by others over and over
    // both only wait.
    while (true) {
      if (fs::create_directory(path_, ec)) {
        state_ = State::Held;
        return;
      }
      if (ec) return;  // cannot create folders here: no lock to be had
      const bool removedStale = IsStale() && fs::remove(path_, ec) && !ec;
      if (std::chrono::steady_clock::now() >= deadline) {
        state_ = State::TimedOut;
        return;
      }
      if (!removedStale) std::this_thread::sleep_for(kPause);
    }
  }
  ~CreationLock() {
    if (state_ != State::Held) return;
    std::error_code ec;
    fs::remove(path_, ec);
  }
  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;

  State state() const { return state_; }

 private:
  static constexpr auto kPause = 2ms;

  // Older than the stale limit: left by a process that died holding it.
  bool IsStale() const {
    std::error_code ec;
    const auto written = fs::last_write_time(path_, ec);
    return !ec && fs::file_time_type::clock::now() - written > StaleLock();
  }

  fs::path path_;
  State state_ = State::NoLock;
};

}  // namespace

void SetLockTimesForTesting(std::optional<LockTimes> times) {
  g_lockWaitForTesting = times ? times->wait.count() : -1;
  g_staleLockForTesting = times ? times->staleAfter.count() : -1;
}

std::wstring GetMachineIdentifier() noexcept {
  try {
    std::wstring id;
    if (ReadStored(id)) return id;
    CreationLock lock;
    if (ReadStored(id)) return id;
    // The holder may still be creating it; a later call tries again.
    if (lock.state() == CreationLock::State::TimedOut) return std::wstring();
    setCURegValue(kMachineIdentifierKey, kMachineIdentifierValue, NewIdentifier());
    if (ReadStored(id)) return id;
  } catch (...) {
  }
  return std::wstring();
}

}  // namespace tbx::signin
