// Splitting a command line the way CommandLineToArgvW does:
//  - the program name (first argument) ends at the next space or tab, or,
//    when it starts with a quotation mark, at the next quotation mark;
//    backslashes mean nothing in it;
//  - the other arguments are separated by runs of spaces and tabs;
//    2n backslashes before a quotation mark give n backslashes and the mark
//    opens or closes a quoted part; 2n+1 backslashes before a mark give n
//    backslashes and a literal mark; backslashes elsewhere are literal;
//  - inside a quoted part, two quotation marks give one literal mark and
//    close the quoted part (three marks in a row within a quoted part:
//    a literal mark, and quoting continues);
//  - an empty command line gives the running program's path.
#include "platform/Process.h"

namespace tbx::platform {
namespace {
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
  std::vector<std::wstring> args;
  if (commandLine.empty()) {
    args.push_back(CurrentExecutablePath());
    return args;
  }
  const std::size_t n = commandLine.size();
  std::size_t i = 0;
  std::wstring current;
  if (commandLine[0] == L'"') {
    ++i;
    while (i < n && commandLine[i] != L'"') current.push_back(commandLine[i++]);
    if (i < n) ++i;  // the closing mark
  } else {
    while (i < n && !IsBlank(commandLine[i])) current.push_back(commandLine[i++]);
  }
  args.push_back(current);
  current.clear();
  while (i < n && IsBlank(commandLine[i])) ++i;
  if (i >= n) return args;

  // The state counts quotation marks as Wine and the shell do: 0 outside a
  // quoted part, 1 inside, 2 right after a mark that may be doubled.
  int quotes = 0;
  std::size_t backslashes = 0;
  bool inArgument = false;
  for (; i < n; ++i) {
    const wchar_t c = commandLine[i];
    if (IsBlank(c) && quotes == 0) {
      current.append(backslashes, L'\\');
      backslashes = 0;
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    inArgument = true;
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      current.append(backslashes / 2, L'\\');
      const bool escaped = (backslashes % 2) != 0;
      backslashes = 0;
      if (escaped) {
        current.push_back(L'"');
        continue;
      }
      ++quotes;
      // Further marks directly after this one.
      while (i + 1 < n && commandLine[i + 1] == L'"') {
        ++i;
        if (++quotes == 3) {
          current.push_back(L'"');
          quotes = 0;
        }
      }
      if (quotes == 2) quotes = 0;
      continue;
    }
    current.append(backslashes, L'\\');
    backslashes = 0;
    current.push_back(c);
  }
  current.append(backslashes, L'\\');
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace tbx::platform
