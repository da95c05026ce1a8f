// Joining and splitting paths with the platform's separator. Where the
// separator is a backslash, a slash is accepted as one too (Windows takes
// both).
#include "platform/Paths.h"

namespace tbx::platform {
namespace {

bool IsSeparator(wchar_t c) { return c == PathSeparator() || c == L'/'; }

std::size_t LastSeparator(const std::wstring& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::wstring::npos;
}

}  // namespace

std::wstring JoinPath(const std::wstring& base, std::initializer_list<std::wstring> parts) {
  std::wstring out = base;
  for (const std::wstring& part : parts) {
    if (part.empty()) continue;
    if (!out.empty() && !IsSeparator(out.back())) out.push_back(PathSeparator());
    std::size_t start = 0;
    if (!out.empty()) {
      while (start < part.size() && IsSeparator(part[start])) ++start;
    }
    out.append(part, start, std::wstring::npos);
  }
  return out;
}

std::wstring ParentPath(const std::wstring& path) {
  const std::size_t at = LastSeparator(path);
  if (at == std::wstring::npos) return std::wstring();
  if (at == 0) return path.substr(0, 1);  // the root itself
  return path.substr(0, at);
}

std::wstring FileNamePart(const std::wstring& path) {
  const std::size_t at = LastSeparator(path);
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

}  // namespace tbx::platform
