// Known folders on POSIX: local data is $XDG_DATA_HOME (an absolute path;
// the XDG rules ignore a relative one), else ~/.local/share; common data is
// $TEMBRIX_COMMON_APPDATA, else /var/lib; 32-bit common program files is
// $TEMBRIX_COMMON_PROGRAM_FILES_X86, else /opt.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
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

namespace {

// Whether `utf8`, plain ASCII, spells `wide` followed by `suffix`; nothing
// when it is not plain ASCII (its conversion then decides).
std::optional<bool> AsciiSpells(const char* utf8, const std::wstring& wide, std::wstring_view suffix) {
  std::size_t i = 0;
  for (; utf8[i] != '\0'; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x80) return std::nullopt;
  }
  if (wide.size() != i + suffix.size()) return false;
  for (std::size_t k = 0; k < i; ++k)
    if (wide[k] != static_cast<wchar_t>(utf8[k])) return false;
  return wide.compare(i, suffix.size(), suffix) == 0;
}

}  // namespace

// The day log asks at every entry whether local data has moved: the common
// cases (an ASCII $XDG_DATA_HOME, or an ASCII home folder not ending in
// "/") are answered from the variables as they stand, without building the
// path.
bool SystemKnownFolderPathIs(KnownFolder folder, const std::wstring& path) {
  if (folder == KnownFolder::LocalAppData) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::optional<bool> same;
    if (xdg != nullptr && xdg[0] == '/') {
      same = AsciiSpells(xdg, path, L"");
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
      const std::size_t length = std::strlen(home);
      if (home[length - 1] != '/') same = AsciiSpells(home, path, L"/.local/share");
    }
    if (same) return *same;
  }
  const std::optional<std::wstring> current = SystemKnownFolderPath(folder);
  return current && *current == path;
}

// Nothing here moves a folder away from its default.
std::optional<std::wstring> SystemKnownFolderDefaultPath(KnownFolder folder) { return SystemKnownFolderPath(folder); }

}  // namespace tbx::platform::backend
