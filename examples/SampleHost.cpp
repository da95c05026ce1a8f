// A small native host of the component: runs every registered demo.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "SampleDemo.h"

namespace sample {
namespace {
std::multimap<int, std::pair<const char*, std::function<void()>>>& Demos() {
  static std::multimap<int, std::pair<const char*, std::function<void()>>> demos;
  return demos;
}
}  // namespace

bool RegisterDemo(int order, const char* title, std::function<void()> run) {
  Demos().emplace(order, std::make_pair(title, std::move(run)));
  return true;
}

std::string FreshAnalyticsRecordFile() {
  static const std::string file = [] {
    const char* named = std::getenv("TEMBRIX_ANALYTICS_RECORD_FILE");
    if (named && *named) return std::string(named);
    static std::string assignment;  // putenv keeps the pointer
    std::string path = (std::filesystem::temp_directory_path() / "tembrix-analytics-demo.jsonl").string();
    assignment = "TEMBRIX_ANALYTICS_RECORD_FILE=" + path;
    putenv(assignment.data());
    return path;
  }();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return file;
}
}  // namespace sample

int main() {
  sample::FreshAnalyticsRecordFile();
  std::printf("TembrixInfo2 sample host\n");
  for (auto& [order, demo] : sample::Demos()) {
    std::printf("\n== %s ==\n", demo.first);
    demo.second();
  }
  return 0;
}
