// Starting a program hidden and not awaited from a command given as pieces,
// each either bare or enclosed in quotation marks.
// Win32: the command line is the pieces joined by single spaces, a quoted
// piece written between two quotation marks exactly as it stands (no
// escaping: a Windows path cannot hold a quotation mark), started as
// StartHiddenProcess does, with the program taken from the command line.
// POSIX: the pieces' texts are the argument vector as they stand, the
// first one naming the program (posix_spawn, no path search, no shell), so
// a quotation mark or space inside a piece can never split it or add an
// argument; the child is reaped so no zombie is left.
#pragma once

#include <string>
#include <vector>

namespace tbx::platform {

struct CommandPiece {
  std::wstring text;
  bool quoted = false;
};

// The Windows command line of the pieces (see above).
std::wstring JoinCommandPieces(const std::vector<CommandPiece>& pieces);

// False when nothing could be started (no pieces, an empty program, a
// failed start).
bool StartHiddenCommand(const std::vector<CommandPiece>& pieces);

}  // namespace tbx::platform
