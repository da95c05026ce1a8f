// main's arguments as wide text: POSIX passes them as bytes, read as UTF-8.
#include "platform/Process.h"
#include "platform/Text.h"

namespace tbx::platform {

std::vector<std::wstring> ProcessArguments(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 0; i < argc; ++i) args.push_back(FromUtf8(argv[i] == nullptr ? "" : argv[i]));
  return args;
}

}  // namespace tbx::platform
