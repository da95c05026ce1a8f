// The language seam and the mapping of POSIX locale names to Windows
// language identifiers (primary language in the low 10 bits, sub-language
// above). The mapping is plain data, so it lives here and is tested on
// every target.
#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/SystemInfo.h"
#include "platform/common/Backend.h"

namespace tbx::platform {
namespace {

struct LanguageEntry {
  const char* language;   // ISO 639-1 (a few 639-2 and old codes)
  std::uint16_t primary;  // Windows primary language number
};

constexpr LanguageEntry kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"iw", 0x0D},
    {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14},
    {"no", 0x14}, {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"rm", 0x17}, {"ro", 0x18}, {"ru", 0x19},
    {"hr", 0x1A}, {"sr", 0x1A}, {"bs", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E},
    {"tr", 0x1F}, {"ur", 0x20}, {"id", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24}, {"et", 0x25},
    {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29}, {"vi", 0x2A}, {"hy", 0x2B}, {"az", 0x2C}, {"eu", 0x2D},
    {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37}, {"fo", 0x38}, {"hi", 0x39}, {"mt", 0x3A}, {"ga", 0x3C},
    {"ms", 0x3E}, {"kk", 0x3F}, {"sw", 0x41}, {"uz", 0x43}, {"bn", 0x45}, {"ta", 0x49}, {"te", 0x4A},
    {"mr", 0x4E}, {"mn", 0x50}, {"cy", 0x52}, {"gl", 0x56}, {"fil", 0x64}, {"tl", 0x64},
};

struct CountryEntry {
  const char* language;
  const char* country;  // ISO 3166-1 alpha-2
  std::uint16_t languageId;
};

// Sub-languages of the common countries; any other country of a known
// language gives the sub-language "default" (1).
constexpr CountryEntry kCountries[] = {
    {"ar", "SA", 0x0401}, {"ar", "IQ", 0x0801}, {"ar", "EG", 0x0C01}, {"ar", "LY", 0x1001},
    {"ar", "DZ", 0x1401}, {"ar", "MA", 0x1801}, {"ar", "TN", 0x1C01}, {"ar", "OM", 0x2001},
    {"ar", "YE", 0x2401}, {"ar", "SY", 0x2801}, {"ar", "JO", 0x2C01}, {"ar", "LB", 0x3001},
    {"ar", "KW", 0x3401}, {"ar", "AE", 0x3801}, {"ar", "BH", 0x3C01}, {"ar", "QA", 0x4001},
    {"zh", "TW", 0x0404}, {"zh", "CN", 0x0804}, {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004},
    {"zh", "MO", 0x1404}, {"de", "DE", 0x0407}, {"de", "CH", 0x0807}, {"de", "AT", 0x0C07},
    {"de", "LU", 0x1007}, {"de", "LI", 0x1407}, {"en", "US", 0x0409}, {"en", "GB", 0x0809},
    {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409}, {"en", "IE", 0x1809},
    {"en", "ZA", 0x1C09}, {"en", "JM", 0x2009}, {"en", "BZ", 0x2809}, {"en", "TT", 0x2C09},
    {"en", "ZW", 0x3009}, {"en", "PH", 0x3409}, {"en", "IN", 0x4009}, {"en", "MY", 0x4409},
    {"en", "SG", 0x4809}, {"es", "ES", 0x0C0A}, {"es", "MX", 0x080A}, {"es", "GT", 0x100A},
    {"es", "CR", 0x140A}, {"es", "PA", 0x180A}, {"es", "DO", 0x1C0A}, {"es", "VE", 0x200A},
    {"es", "CO", 0x240A}, {"es", "PE", 0x280A}, {"es", "AR", 0x2C0A}, {"es", "EC", 0x300A},
    {"es", "CL", 0x340A}, {"es", "UY", 0x380A}, {"es", "PY", 0x3C0A}, {"es", "BO", 0x400A},
    {"es", "SV", 0x440A}, {"es", "HN", 0x480A}, {"es", "NI", 0x4C0A}, {"es", "PR", 0x500A},
    {"es", "US", 0x540A}, {"fi", "FI", 0x040B}, {"fr", "FR", 0x040C}, {"fr", "BE", 0x080C},
    {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C}, {"fr", "MC", 0x180C},
    {"it", "IT", 0x0410}, {"it", "CH", 0x0810}, {"nl", "NL", 0x0413}, {"nl", "BE", 0x0813},
    {"nb", "NO", 0x0414}, {"no", "NO", 0x0414}, {"nn", "NO", 0x0814}, {"pt", "BR", 0x0416},
    {"pt", "PT", 0x0816}, {"ro", "RO", 0x0418}, {"ro", "MD", 0x0818}, {"ru", "RU", 0x0419},
    {"ru", "MD", 0x0819}, {"hr", "HR", 0x041A}, {"hr", "BA", 0x101A}, {"sr", "RS", 0x281A},
    {"sr", "ME", 0x301A}, {"bs", "BA", 0x141A}, {"sv", "SE", 0x041D}, {"sv", "FI", 0x081D},
    {"ms", "MY", 0x043E}, {"ms", "BN", 0x083E}, {"ko", "KR", 0x0412}, {"ja", "JP", 0x0411},
};

// The ASCII spelling of the language or country part, lower-cased.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

struct LanguageSeam {
  std::mutex mutex;
  std::optional<std::uint16_t> languageId;
};
LanguageSeam& Seam() {
  // Never destroyed: destructors on the exit list and the about-box
  // loader, which outlives it, may still ask.
  static LanguageSeam* const seam = new LanguageSeam;
  return *seam;
}

}  // namespace

std::uint16_t LanguageIdFromLocaleName(const std::string& localeName) {
  // language[_COUNTRY][.charset][@modifier]; "de-CH" is taken as well.
  std::string name = localeName.substr(0, localeName.find_first_of(".@"));
  const std::size_t split = name.find_first_of("_-");
  const std::string language = Lower(name.substr(0, split));
  const std::string country = split == std::string::npos ? std::string() : Upper(name.substr(split + 1));
  if (language.empty() || language == "c" || language == "posix") return 0;
  for (const CountryEntry& entry : kCountries) {
    if (language == entry.language && country == entry.country) return entry.languageId;
  }
  for (const LanguageEntry& entry : kLanguages) {
    if (language == entry.language) return static_cast<std::uint16_t>((1u << 10) | entry.primary);
  }
  return 0;
}

std::uint16_t SystemDefaultLanguageId() {
  {
    std::lock_guard<std::mutex> lock(Seam().mutex);
    if (Seam().languageId) return *Seam().languageId;
  }
  return backend::SystemLanguageId();
}

void SetSystemLanguageIdOverride(std::optional<std::uint16_t> languageId) {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  Seam().languageId = languageId;
}

std::optional<std::uint16_t> SystemLanguageIdOverride() {
  std::lock_guard<std::mutex> lock(Seam().mutex);
  return Seam().languageId;
}

}  // namespace tbx::platform
