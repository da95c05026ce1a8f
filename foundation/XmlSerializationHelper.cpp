#include "foundation/XmlSerializationHelper.h"

#include <optional>
#include <stdexcept>

#include "foundation/DotNetInt32.h"
#include "platform/Text.h"

namespace {

using PugiString = std::basic_string<pugi::char_t>;

// pugixml is built either for UTF-8 (char) or for wide characters.
[[maybe_unused]] std::string ConvertText(const std::wstring& text, const char*) { return tbx::platform::ToUtf8(text); }
[[maybe_unused]] std::wstring ConvertText(const std::wstring& text, const wchar_t*) { return text; }
[[maybe_unused]] std::wstring ConvertBack(const char* text) { return tbx::platform::FromUtf8(text); }
[[maybe_unused]] std::wstring ConvertBack(const wchar_t* text) { return text; }

PugiString ToPugi(const std::wstring& text) { return ConvertText(text, static_cast<const pugi::char_t*>(nullptr)); }
std::wstring FromPugi(const pugi::char_t* text) { return ConvertBack(text); }

// The attribute's value, or nothing when there is no such attribute.
std::optional<std::wstring> FindValue(pugi::xml_node node, const tbx::ManagedString& attributeName) {
  if (!node) return std::nullopt;
  if (node.type() != pugi::node_element)
    throw std::invalid_argument("the XML node has no attribute collection");
  if (!attributeName) return std::nullopt;
  // No attribute name holds a null character; without this check the C
  // string lookup would match the part before it.
  if (attributeName->find(L'\0') != std::wstring::npos) return std::nullopt;
  const pugi::xml_attribute attribute = node.attribute(ToPugi(*attributeName).c_str());
  if (!attribute) return std::nullopt;
  return FromPugi(attribute.value());
}

// .NET's white space (Char.IsWhiteSpace).
bool IsDotNetWhite(wchar_t c) { return tbx::IsBlank(std::wstring_view(&c, 1)); }

bool EqualsAsciiIgnoreCase(std::wstring_view text, std::wstring_view lowerAscii) {
  if (text.size() != lowerAscii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != lowerAscii[i]) return false;
  }
  return true;
}

bool TryParseDotNetBoolean(std::wstring_view text, bool& value) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsDotNetWhite(text[begin])) ++begin;
  while (end > begin && (IsDotNetWhite(text[end - 1]) || text[end - 1] == L'\0')) --end;
  const std::wstring_view word = text.substr(begin, end - begin);
  if (EqualsAsciiIgnoreCase(word, L"true")) {
    value = true;
    return true;
  }
  if (EqualsAsciiIgnoreCase(word, L"false")) {
    value = false;
    return true;
  }
  return false;
}

// XML 1.0 name characters (fifth edition), without the colon.
bool IsNameStartChar(char32_t c) {
  return (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// One prefix at most, both parts non-empty names without colons.
bool IsQualifiedName(const std::wstring& name) {
  const std::u16string units = tbx::platform::ToUtf16(name);
  bool atPartStart = true;
  bool seenColon = false;
  for (std::size_t i = 0; i < units.size();) {
    const tbx::platform::CodePoint cp = tbx::platform::NextCodePoint(std::u16string_view(units), i);
    if (!cp.valid) return false;
    const char32_t c = cp.value;
    if (c == U':') {
      if (seenColon || atPartStart) return false;
      seenColon = true;
      atPartStart = true;
      continue;
    }
    if (atPartStart ? !IsNameStartChar(c) : !IsNameChar(c)) return false;
    atPartStart = false;
  }
  return !atPartStart;
}

}  // namespace

bool XmlSerializationHelper::DeserializeStringAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                                        std::wstring& strValue) {
  auto value = FindValue(node, attributeName);
  if (!value) return false;
  strValue = std::move(*value);
  return true;
}

bool XmlSerializationHelper::DeserializeBoolAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                                      bool& bValue) {
  const auto value = FindValue(node, attributeName);
  if (!value) return false;
  bool parsed = false;
  const bool ok = TryParseDotNetBoolean(*value, parsed);
  bValue = ok && parsed;
  return ok;
}

bool XmlSerializationHelper::DeserializeIntAttribute(pugi::xml_node node, const tbx::ManagedString& attributeName,
                                                     std::int32_t& nValue) {
  const auto value = FindValue(node, attributeName);
  if (!value) return false;
  std::int32_t parsed = 0;
  const bool ok = tbx::TryParseDotNetInt32(*value, parsed);
  nValue = ok ? parsed : 0;
  return ok;
}

void XmlSerializationHelper::AppendValueAttribute(pugi::xml_document& doc, pugi::xml_node parentNode,
                                                  const tbx::ManagedString& attributeName,
                                                  const std::wstring& strValue) {
  if (!attributeName || !IsQualifiedName(*attributeName))
    throw std::invalid_argument("invalid XML attribute name");
  if (!parentNode || parentNode.type() != pugi::node_element)
    throw std::invalid_argument("the parent of an attribute must be an element");
  if (parentNode.root() != doc) throw std::invalid_argument("the element belongs to another XML document");
  const PugiString name = ToPugi(*attributeName);
  // A document read from a file may hold the name more than once; every
  // earlier one goes, or a later read would find a stale value.
  while (parentNode.remove_attribute(name.c_str())) {
  }
  pugi::xml_attribute attribute = parentNode.append_attribute(name.c_str());
  if (!attribute) throw std::runtime_error("cannot add the XML attribute");
  attribute.set_value(ToPugi(std::wstring(strValue.c_str())).c_str());
}
