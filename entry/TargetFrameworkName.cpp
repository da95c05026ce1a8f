#include "entry/TargetFrameworkName.h"

#include <vector>

namespace tbx::entry {

ManagedString TargetFrameworkFolderName(const ManagedString& targetFramework) {
  if (IsBlank(targetFramework)) return std::nullopt;
  const std::wstring& text = *targetFramework;
  std::vector<std::wstring> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < L'0' || text[i] > L'9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
    numbers.push_back(text.substr(start, i - start));
  }
  const bool framework = text.rfind(L".NETFramework", 0) == 0;
  std::wstring name = L"net";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (!framework && i > 0) name.push_back(L'.');
    name += numbers[i];
  }
  if (!framework) name += L"-windows";
  return name;
}

}  // namespace tbx::entry
