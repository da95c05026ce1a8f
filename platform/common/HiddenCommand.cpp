#include "platform/HiddenCommand.h"

namespace tbx::platform {

std::wstring JoinCommandPieces(const std::vector<CommandPiece>& pieces) {
  std::wstring line;
  for (const CommandPiece& piece : pieces) {
    if (!line.empty()) line.push_back(L' ');
    if (piece.quoted) {
      line += L'"' + piece.text + L'"';
    } else {
      line += piece.text;
    }
  }
  return line;
}

}  // namespace tbx::platform
