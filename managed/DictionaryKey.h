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
#include <variant>

namespace tbx {

class DictionaryKey {
 public:
  // The empty text.
  DictionaryKey() = default;
  DictionaryKey(std::wstring text) : text_(std::move(text)) {}
  DictionaryKey(const wchar_t* text) : text_(std::wstring(text)) {}
  explicit DictionaryKey(std::wstring_view text) : text_(std::wstring(text)) {}

  // A key that refers to `text` without copying it; `text` must outlive
  // every key copied from this one.
  static DictionaryKey Constant(std::wstring_view text) { return DictionaryKey(ConstantTag{}, text); }

  std::wstring_view View() const {
    if (const auto* constant = std::get_if<std::wstring_view>(&text_)) return *constant;
    return std::get<std::wstring>(text_);
  }
  operator std::wstring_view() const { return View(); }
  std::wstring Text() const { return std::wstring(View()); }

  friend bool operator==(const DictionaryKey& key, std::wstring_view text) { return key.View() == text; }

 private:
  struct ConstantTag {};
  DictionaryKey(ConstantTag, std::wstring_view text) : text_(text) {}

  // The constant alternative first: an empty key, as an array of entries
  // is made of before they are assigned, then costs nothing to make.
  std::variant<std::wstring_view, std::wstring> text_;
};

}  // namespace tbx
