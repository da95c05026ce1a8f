// Known folders on POSIX: local data is $XDG_DATA_HOME (an absolute path;
// the XDG rules ignore a relative one), else ~/.local/share; common data is
// $TEMBRIX_COMMON_APPDATA, else /var/lib; 32-bit common program files is
// $TEMBRIX_COMMON_PROGRAM_FILES_X86, else /opt.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/common/Backend.h"

namespace tbx::platform::backend {
namespace {

std::optional<std::string> NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HomeFolder() {
  if (auto home = NonEmptyVariable("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::wstring> SystemKnownFolderPath(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::LocalAppData: {
      if (auto xdg = NonEmptyVariable("XDG_DATA_HOME"); xdg && (*xdg)[0] == '/') return FromUtf8(*xdg);
      const auto home = HomeFolder();
      if (!home) return std::nullopt;
      return JoinPath(FromUtf8(*home), {L".local", L"share"});
    }
    case KnownFolder::CommonAppData:
      return FromUtf8(NonEmptyVariable("TEMBRIX_COMMON_APPDATA").value_or("/var/lib"));
    case KnownFolder::CommonProgramFilesX86:
      return FromUtf8(NonEmptyVariable("TEMBRIX_COMMON_PROGRAM_FILES_X86").value_or("/opt"));
  }
  return std::nullopt;
}

// Nothing here moves a folder away from its default.
std::optional<std::wstring> SystemKnownFolderDefaultPath(KnownFolder folder) { return SystemKnownFolderPath(folder); }

}  // namespace tbx::platform::backend
