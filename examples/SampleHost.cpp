// A small native host of the component: runs every registered demo.
#include <cstdio>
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
}  // namespace sample

int main() {
  std::printf("TembrixInfo2 sample host\n");
  for (auto& [order, demo] : sample::Demos()) {
    std::printf("\n== %s ==\n", demo.first);
    demo.second();
  }
  return 0;
}
