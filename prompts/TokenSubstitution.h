// The substitutions GetPrompt applies to a prompt's text.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "prompts/CPrompts.h"

namespace tbx::prompts {

// Replaces every non-overlapping occurrence of `from`, found from left to
// right; the search goes on after the inserted text, so what a replacement
// inserts is never searched by the same replacement. In place, so that the
// text's storage is reused.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to);

// The value that replaces a token's placeholder: "NA" removes it.
std::wstring_view ReplacementOf(const TokenData& token);

// What GetPrompt does to a prompt's text: backslash-n becomes CR LF, then
// each token (when there is a token table) by increasing id, exactly as
// ReplaceAll(text, name, ReplacementOf(token)) one after the other would:
// later tokens see what earlier ones inserted or joined. Placeholders begin
// with '<', so the positions of the text's '<' are found once and kept up
// to date across the replacements; a token is only compared at those
// positions, and the text only changes where one occurs.
void Substitute(std::wstring& text, const std::map<TokenIds, TokenData>* tokens);

}  // namespace tbx::prompts
