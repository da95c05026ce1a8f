// Splitting command lines by the rules of CommandLineToArgvW.
#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/Text.h"

namespace tbx::platform {
namespace {

TEST(CommandLineTest, SplitsLikeCommandLineToArgvW) {
  struct Case {
    std::wstring line;
    std::vector<std::wstring> args;
  };
  const Case cases[] = {
      {L"prog a b", {L"prog", L"a", L"b"}},
      {L"prog   a\t\tb  ", {L"prog", L"a", L"b"}},
      {L"\"C:\\Program Files\\x.exe\" /s", {L"C:\\Program Files\\x.exe", L"/s"}},
      {L"C:\\dir\\x.exe \"hello there.txt\"", {L"C:\\dir\\x.exe", L"hello there.txt"}},
      {L"p \"C:\\Hello there.txt\"", {L"p", L"C:\\Hello there.txt"}},
      {L"p \"hello\\\"there\"", {L"p", L"hello\"there"}},
      {L"p \"hello\\\\\"", {L"p", L"hello\\"}},
      {L"p a\\\\\\b", {L"p", L"a\\\\\\b"}},           // backslashes alone are literal
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},           // 3 backslashes + mark
      {L"p a\\\\\\\\\"b c\"", {L"p", L"a\\\\b c"}},   // 4 backslashes + mark
      {L"p \"\"", {L"p", L""}},                         // empty argument
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},               // doubled mark inside quotes
      {L"p \"a\"\"\"b c\"", {L"p", L"a\"b c"}},          // three marks: quoting goes on
      {L"p a\"b c\"d e", {L"p", L"ab cd", L"e"}},
      {L"\"pro g\"x y", {L"pro g", L"x", L"y"}},        // program name ends at its mark
      {L"pro\"g a\" b", {L"pro\"g", L"a b"}},           // marks in an unquoted program name
      {L"\"C:\\dir\\\" a", {L"C:\\dir\\", L"a"}},       // no escapes in the program name
      {L" lead", {L"", L"lead"}},
      {L"p trail\\", {L"p", L"trail\\"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.args) << ToUtf8(c.line);
  }
}

TEST(CommandLineTest, EmptyLineGivesTheProgram) {
  EXPECT_EQ(SplitCommandLine(L""), std::vector<std::wstring>{CurrentExecutablePath()});
}

}  // namespace
}  // namespace tbx::platform
