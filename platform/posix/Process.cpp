// Starting processes with posix_spawn and an argument vector (never a
// shell). A hidden process gets /dev/null for its standard streams, no
// other descriptors of ours, default signal handling and its own session;
// a detached thread waits for it so that it leaves no zombie. main's
// arguments arrive as bytes and are read as UTF-8.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <thread>

#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/posix/Spawn.h"

extern char** environ;

namespace tbx::platform {
namespace {

struct Argv {
  std::vector<std::string> storage;
  std::vector<char*> pointers;
  explicit Argv(const std::vector<std::wstring>& args) {
    for (const auto& arg : args) storage.push_back(ToUtf8(arg));
    for (auto& arg : storage) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
  }
};

void ReapInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread to spare: the child stays a zombie until we exit.
  }
}

}  // namespace

bool StartHiddenProcess(const std::wstring& program, const std::wstring& commandLine) {
  const std::vector<std::wstring> args = SplitCommandLine(commandLine);
  const bool searchPath = program.empty();
  return posix::SpawnHidden(searchPath ? args.front() : program, args, searchPath);
}

namespace posix {

bool SpawnHidden(const std::wstring& file, const std::vector<std::wstring>& args, bool searchPath) {
  if (file.empty()) return false;
  Argv argv(args);
  const std::string path = ToUtf8(file);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  if (::posix_spawnattr_init(&attributes) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  pid_t pid = 0;
  const int error = searchPath
                        ? ::posix_spawnp(&pid, path.c_str(), &actions, &attributes, argv.pointers.data(), environ)
                        : ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.pointers.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  ReapInBackground(pid);
  return true;
}

}  // namespace posix

int RunProcessAndWait(const std::wstring& program, const std::vector<std::wstring>& args) {
  std::vector<std::wstring> all;
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  Argv argv(all);
  const std::string path = ToUtf8(program);
  pid_t pid = 0;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.pointers.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::wstring CurrentExecutablePath() {
  char buffer[PATH_MAX + 1];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0) return std::wstring();
  return FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

std::vector<std::wstring> ProcessArguments(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 0; i < argc; ++i) args.push_back(FromUtf8(argv[i] == nullptr ? "" : argv[i]));
  return args;
}

}  // namespace tbx::platform
