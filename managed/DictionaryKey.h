// The key of the managed layer's text dictionaries: text that is never
// null, compared exactly (ordinal).
//
// A key either owns its text or refers to a constant text that lives as
// long as the program (a string literal, say), made with Constant. The
// parameter names every analytics event carries are such constants, so
// writing them costs no allocation; a key made from any other text copies
// it. Both kinds compare, copy and read the same way.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tbx {

class DictionaryKey {
 public:
  DictionaryKey(std::wstring text) : owned_(std::move(text)) {}
  DictionaryKey(const wchar_t* text) : owned_(text) {}
  explicit DictionaryKey(std::wstring_view text) : owned_(text) {}

  // A key that refers to `text` without copying it; `text` must outlive
  // every key copied from this one.
  static DictionaryKey Constant(std::wstring_view text) {
    DictionaryKey key;
    key.constant_ = text;
    key.isConstant_ = true;
    return key;
  }

  std::wstring_view View() const { return isConstant_ ? constant_ : std::wstring_view(owned_); }
  operator std::wstring_view() const { return View(); }
  std::wstring Text() const { return std::wstring(View()); }

  friend bool operator==(const DictionaryKey& key, std::wstring_view text) { return key.View() == text; }

 private:
  DictionaryKey() = default;

  std::wstring owned_;
  std::wstring_view constant_;
  bool isConstant_ = false;
};

}  // namespace tbx
