// The fault points of FaultPoint.h, shared by both backends: a short list
// of rules, looked at before every file and registry operation (an empty
// list costs one lock).
#include "platform/FaultPoint.h"

#include <mutex>
#include <vector>

namespace tbx::platform {
namespace {

struct Rule {
  FaultId id;
  FaultTarget target;
  std::wstring path;
  unsigned operations;
};

struct Faults {
  std::mutex mutex;
  FaultId next = 1;
  std::vector<Rule> rules;
};

Faults& State() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static Faults* const state = new Faults;
  return *state;
}

wchar_t FoldAscii(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool SameUnit(wchar_t a, wchar_t b, bool ignoreCase) { return ignoreCase ? FoldAscii(a) == FoldAscii(b) : a == b; }

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// `path` is `rule` or lies below it.
bool Covers(const std::wstring& rule, const std::wstring& path, bool ignoreCase) {
  if (rule.empty() || path.size() < rule.size()) return false;
  for (std::size_t i = 0; i < rule.size(); ++i) {
    if (!SameUnit(rule[i], path[i], ignoreCase)) return false;
  }
  return path.size() == rule.size() || IsSeparator(path[rule.size()]) || IsSeparator(rule.back());
}

}  // namespace

FaultId AddFault(FaultTarget target, std::wstring path, unsigned operations) {
  std::lock_guard<std::mutex> lock(State().mutex);
  const FaultId id = State().next++;
  State().rules.push_back(Rule{id, target, std::move(path), operations});
  return id;
}

void RemoveFault(FaultId id) {
  std::lock_guard<std::mutex> lock(State().mutex);
  auto& rules = State().rules;
  for (auto it = rules.begin(); it != rules.end(); ++it) {
    if (it->id == id) {
      rules.erase(it);
      return;
    }
  }
}

bool FaultCovers(FaultTarget target, FaultOperation operation, const std::wstring& path) {
  std::lock_guard<std::mutex> lock(State().mutex);
  for (const Rule& rule : State().rules) {
    if (rule.target == target && (rule.operations & operation) != 0 &&
        Covers(rule.path, path, target == FaultTarget::Registry))
      return true;
  }
  return false;
}

}  // namespace tbx::platform
