#include "entry/KeptObjects.h"

#include <mutex>
#include <vector>

namespace tbx::entry {
namespace {

struct Kept {
  std::mutex lock;
  std::vector<const void*> objects;
};

Kept& TheKept() {
  static Kept* kept = new Kept;
  return *kept;
}

}  // namespace

void KeepUntilProcessEnd(const void* object) {
  Kept& kept = TheKept();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.objects.push_back(object);
}

}  // namespace tbx::entry
