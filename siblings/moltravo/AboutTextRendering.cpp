#include "moltravo/AboutTextRendering.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "StandInUtf8.h"

namespace moltravo {
namespace {

std::string Utf8(const tbx::ManagedString& text) { return text ? standin::Utf8(*text) : std::string(); }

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
