// The token table and language of the application whose entry object first
// loaded its token table into the process-wide prompt table. Sign-in
// messages are looked up with them; until an entry object has loaded a token
// table there is none, and callers use their built-in English texts.
#pragma once

#include <optional>
#include <string>

namespace tbx::entry {

struct ApplicationPrompts {
  std::wstring tableName;
  int language = 0;
};

// Recorded by the entry object once its token table has been loaded; the
// first application to load one keeps it for the life of the process.
void NoteApplicationPromptsLoaded(const std::wstring& tableName, int language);

// The recorded table and language, or nothing before any entry object has
// loaded a token table. Any thread.
std::optional<ApplicationPrompts> LoadedApplicationPrompts();

}  // namespace tbx::entry

namespace tbx::entry {

// Forgets the recorded table and language, for tests.
void ResetApplicationPromptsForTesting();

}  // namespace tbx::entry
