// The pieces become one command line; the program comes from its start.
#include "platform/HiddenCommand.h"
#include "platform/Process.h"

namespace tbx::platform {

bool StartHiddenCommand(const std::vector<CommandPiece>& pieces) {
  if (pieces.empty() || pieces.front().text.empty()) return false;
  return StartHiddenProcess(std::wstring(), JoinCommandPieces(pieces));
}

}  // namespace tbx::platform
