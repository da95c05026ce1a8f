// Stand-in of the updater tool: appends the arguments it was started with
// (the program first, as CommandLineToArgvW splits the command line), one a
// line, then "raw:" and the whole command line, then a line holding only
// "." to the file named by TEMBRIX_TEST_UPDATER_RECORD (UTF-8).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {
std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}
}  // namespace

int wmain() {
  const wchar_t* record = ::_wgetenv(L"TEMBRIX_TEST_UPDATER_RECORD");
  if (record == nullptr) return 2;
  const wchar_t* line = ::GetCommandLineW();
  int count = 0;
  wchar_t** args = ::CommandLineToArgvW(line, &count);
  std::string block;
  for (int i = 0; args != nullptr && i < count; ++i) block += Utf8(args[i]) + "\n";
  ::LocalFree(args);
  block += "raw:" + Utf8(line) + "\n.\n";
  FILE* out = ::_wfopen(record, L"ab");
  if (out == nullptr) return 3;
  std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
  return 0;
}
