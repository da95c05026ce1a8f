#include "prompts/TokenSubstitution.h"

#include <cstddef>
#include <cwchar>
#include <utility>

namespace tbx::prompts {

namespace {

// Enough for any prompt seen in practice; a text with more '<' takes the
// plain path (the same result, found by searching the whole text).
constexpr std::size_t kMaxOpenings = 64;

// The positions of the text's '<', in increasing order. Prompts are short,
// so they are found by a plain loop rather than one library call per '<'.
class Openings {
 public:
  // False when the text has more '<' than fit. Notes on the way whether
  // the text holds a backslash.
  bool Find(std::wstring_view text, bool* backslash = nullptr) {
    count_ = 0;
    bool fits = true;
    for (std::size_t at = text.find(L'<'); at != std::wstring_view::npos; at = text.find(L'<', at + 1)) {
      if (count_ == kMaxOpenings) fits = false;
      else at_[count_++] = at;
    }
    if (backslash != nullptr) *backslash = text.find(L'\\') != std::wstring_view::npos;
    return fits;
  }

  std::size_t Count() const { return count_; }
  std::size_t operator[](std::size_t i) const { return at_[i]; }

  // The positions after the occurrences `matches` (in increasing order, each
  // `length` long) were replaced by `value`: those inside a replaced
  // occurrence go, later ones move, and the value's own '<' come in. False
  // when they no longer fit.
  bool Replace(const std::size_t* matches, std::size_t matchCount, std::size_t length, std::wstring_view value) {
    std::size_t* moved = spare_;
    std::size_t movedCount = 0;
    std::size_t old = 0;
    std::size_t shift = 0;  // added modulo 2^N, so a shrinking text works too
    const std::size_t growth = value.size() - length;
    for (std::size_t m = 0; m < matchCount; ++m) {
      const std::size_t start = matches[m];
      for (; old < count_ && at_[old] < start; ++old) {
        if (movedCount == kMaxOpenings) return false;
        moved[movedCount++] = at_[old] + shift;
      }
      for (; old < count_ && at_[old] < start + length; ++old) {
      }
      for (std::size_t v = value.find(L'<'); v != std::wstring_view::npos; v = value.find(L'<', v + 1)) {
        if (movedCount == kMaxOpenings) return false;
        moved[movedCount++] = start + shift + v;
      }
      shift += growth;
    }
    for (; old < count_; ++old) {
      if (movedCount == kMaxOpenings) return false;
      moved[movedCount++] = at_[old] + shift;
    }
    std::swap(at_, spare_);
    count_ = movedCount;
    return true;
  }

 private:
  std::size_t first_[kMaxOpenings + 1];
  std::size_t second_[kMaxOpenings + 1];
  std::size_t* at_ = first_;
  std::size_t* spare_ = second_;
  std::size_t count_ = 0;
};

bool OccursAt(std::wstring_view text, std::size_t at, std::wstring_view name) {
  // name[0] is '<', as is text[at]. A placeholder ends in '>', which in
  // the text stands only where the next placeholder of this length would
  // end; with the second unit that turns the other placeholders away
  // before the whole comparison.
  const std::size_t n = name.size();
  if (n > text.size() - at) return false;
  if (n == 1) return true;
  if (text[at + n - 1] != name[n - 1] || text[at + 1] != name[1]) return false;
  return std::wmemcmp(text.data() + at + 1, name.data() + 1, n - 1) == 0;
}

void ApplyToken(std::wstring& text, const TokenData& token, Openings& openings, bool& tracked) {
  const std::wstring_view name = token.m_name;
  if (name.empty()) return;
  if (!tracked || name.front() != L'<') {
    ReplaceAll(text, name, ReplacementOf(token));
    tracked = openings.Find(text);
    return;
  }
  // ReplaceAll goes on searching after each inserted value, in what is
  // still the text as it stood: so its occurrences are the leftmost
  // non-overlapping ones of that text, all of them at a '<'.
  std::size_t matches[kMaxOpenings];
  std::size_t matchCount = 0;
  std::size_t free = 0;
  for (std::size_t i = 0; i < openings.Count(); ++i) {
    const std::size_t at = openings[i];
    if (at < free || !OccursAt(text, at, name)) continue;
    matches[matchCount++] = at;
    free = at + name.size();
  }
  if (matchCount == 0) return;
  const std::wstring_view value = ReplacementOf(token);
  // From the right, so that the positions still to replace stay put.
  for (std::size_t m = matchCount; m-- > 0;) text.replace(matches[m], name.size(), value);
  tracked = openings.Replace(matches, matchCount, name.size(), value) || openings.Find(text);
}

}  // namespace

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::wstring_view ReplacementOf(const TokenData& token) {
  const std::wstring& value = token.m_value;
  const bool na = value.size() == 2 && value[0] == L'N' && value[1] == L'A';
  return na ? std::wstring_view() : std::wstring_view(value);
}

void Substitute(std::wstring& text, const std::map<TokenIds, TokenData>* tokens) {
  Openings openings;
  bool backslash = false;
  bool tracked = openings.Find(text, &backslash);
  // Backslash-n and CR LF are both two units, so the '<' stay where they are.
  if (backslash) ReplaceAll(text, L"\\n", L"\r\n");
  if (tokens == nullptr) return;
  for (const auto& [id, token] : *tokens) ApplyToken(text, token, openings, tracked);
}

}  // namespace tbx::prompts
