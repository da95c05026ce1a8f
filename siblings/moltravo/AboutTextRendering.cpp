#include "moltravo/AboutTextRendering.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace moltravo {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Wide text is UTF-16 where wchar_t has 16 bits, UTF-32 elsewhere; an
// unpaired surrogate becomes U+FFFD.
std::string Utf8(const tbx::ManagedString& text) {
  std::string out;
  if (!text) return out;
  const std::wstring& w = *text;
  for (std::size_t i = 0; i < w.size(); ++i) {
    char32_t c = static_cast<char32_t>(w[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      c &= 0xFFFF;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size()) {
        const char32_t low = static_cast<char32_t>(w[i + 1]) & 0xFFFF;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

// One "| " line per line of `text` (CR LF, LF or CR end a line).
void AppendLines(std::string& out, const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      out += "| " + line + "\n";
      line.clear();
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
}

const char kRule[] = "+--------------------------------------------------------------\n";

}  // namespace

std::string RenderAboutText(const ShownDialog& shown) {
  std::string out = kRule;
  out += "| " + Utf8(shown.title) + "\n";
  out += "|\n";
  out += "| " + Utf8(shown.applicationName) + "\n";
  out += "| Build " + Utf8(shown.buildNumber) + " (" + Utf8(shown.buildDate) + ")\n";
  out += "|\n";
  AppendLines(out, Utf8(shown.credits));
  out += "|\n";
  out += "| Components:\n";
  if (shown.components.empty()) out += "|   (none)\n";
  for (const auto& component : shown.components) {
    out += "|   " + Utf8(component.Name) + "  build " + std::to_string(component.Build) + "  " +
           Utf8(component.Date) + "\n";
  }
  out += "|\n";
  out += "| Licence agreement: " + Utf8(shown.eulaFile) + "\n";
  out += "|                                  [ " + Utf8(shown.button) + " ]\n";
  out += kRule;
  return out;
}

void WriteAboutText(const std::string& text) {
  const char* target = std::getenv("MOLTRAVO_ABOUT_OUTPUT");
  if (!target || !*target) return;
  const std::string where = target;
  if (where == "stdout" || where == "stderr") {
    std::FILE* stream = where == "stdout" ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    return;
  }
  std::ofstream file(where, std::ios::binary | std::ios::app);
  file << text;
}

}  // namespace moltravo
