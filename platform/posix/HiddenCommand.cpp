// The pieces are the argument vector as they stand; nothing is joined or
// split again.
#include "platform/HiddenCommand.h"
#include "platform/posix/Spawn.h"

namespace tbx::platform {

bool StartHiddenCommand(const std::vector<CommandPiece>& pieces) {
  if (pieces.empty() || pieces.front().text.empty()) return false;
  std::vector<std::wstring> args;
  args.reserve(pieces.size());
  for (const CommandPiece& piece : pieces) args.push_back(piece.text);
  return posix::SpawnHidden(args.front(), args, /*searchPath=*/false);
}

}  // namespace tbx::platform
