// Day log: where today's file stands when the host's day starts, and at its
// end an error and an action logged inside a scope that saves the log when
// it ends, then every line this run added to the file.
// A host has no LogWatcher of its own (it is the component's internal
// scope object), so the demo does what LogWatcher does with the public
// Logger: count the unsaved entries at the start, save when they grew.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Logger.h"
#include "SampleDemo.h"

namespace {

using Tembrix::Protection::Managed::LogActionCode;
using Tembrix::Protection::Managed::Logger;

class SaveWhenGrown {
 public:
  SaveWhenGrown() : m_count(Logger::CountEntries()) {}
  ~SaveWhenGrown() {
    if (Logger::CountEntries() > m_count) Logger::SaveLog();
  }

 private:
  int m_count;
};

// Today's day file and how many lines it held before this run.
struct DayFile {
  std::filesystem::path path;
  std::size_t linesBefore = 0;
};
DayFile& Today() {
  static DayFile today;
  return today;
}

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// The host's day starts: note where today's day log stands.
SAMPLE_DEMO(1, "Start of the day") {
  try {
    Today().path = std::filesystem::path(Logger::GenerateLogFilePath().value_or(L""));
  } catch (const std::exception& e) {
    std::printf("no log folder: %s\n", e.what());
    return;
  }
  Today().linesBefore = LinesOf(Today().path).size();
  const std::u8string name = Today().path.u8string();
  std::printf("day file: %s (%zu lines before this run)\n", reinterpret_cast<const char*>(name.c_str()),
              Today().linesBefore);
}

// The host's day ends: its own entries, then every line this run added
// (the component's own entries among them).
SAMPLE_DEMO(90, "Day log") {
  if (Today().path.empty()) return;
  {
    SaveWhenGrown scope;
    Logger::LogError(std::wstring(L"Sample host: the update server could not be reached"));
    Logger::LogAction(std::wstring(L"Sample host: day ends"), static_cast<LogActionCode>(7));
  }
  const std::vector<std::string> lines = LinesOf(Today().path);
  std::printf("lines this run wrote to the day log:\n");
  for (std::size_t i = Today().linesBefore; i < lines.size(); ++i) std::printf("  %s\n", lines[i].c_str());
}
