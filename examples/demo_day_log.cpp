// Day log: an error and an action logged inside a scope that saves the
// log when it ends, then today's file and the lines this run added to it.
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

}  // namespace

SAMPLE_DEMO(10, "Day log") {
  std::wstring path;
  try {
    path = Logger::GenerateLogFilePath().value_or(L"");
  } catch (const std::exception& e) {
    std::printf("no log folder: %s\n", e.what());
    return;
  }
  {
    SaveWhenGrown scope;
    Logger::LogError(std::wstring(L"Sample host: silent sign-in found no account"));
    Logger::LogAction(std::wstring(L"Sample host: about box shown"), static_cast<LogActionCode>(7));
  }
  const std::filesystem::path file(path);
  const std::u8string name = file.u8string();
  std::printf("day file: %s\n", reinterpret_cast<const char*>(name.c_str()));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::printf("lines written by this run:\n");
  for (std::size_t i = lines.size() >= 2 ? lines.size() - 2 : 0; i < lines.size(); ++i)
    std::printf("  %s\n", lines[i].c_str());
}
