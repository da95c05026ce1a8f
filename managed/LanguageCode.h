// The language index offered to .NET hosts: the same values as the native
// LanguageCode (include/LanguageCode.h).
#pragma once

#include <cstdint>

// By its path: a plain "LanguageCode.h" names this very file. The installed
// headers keep the include/ and managed/ folders side by side for this.
#include "../include/LanguageCode.h"

namespace Tembrix::Protection::Managed {

enum class LanguageCode : std::int32_t {
  eEnglishInternational = ::eEnglishInternational,
  eFrancais = ::eFrancais,
  eRomanian = ::eRomanian,
  eDeutsch = ::eDeutsch,
  ePolish = ::ePolish,
  eCesky = ::eCesky,
  eNederlands = ::eNederlands,
  eRussian = ::eRussian,
  eSpanish = ::eSpanish,
  eEnglish = ::eEnglish,
  eUSEnglish = ::eUSEnglish,
  eHungarian = ::eHungarian,
  eChinese = ::eChinese,
  eTraditionalChinese = ::eTraditionalChinese,
  eJapanese = ::eJapanese,
  eGreek = ::eGreek,
  eUSFrench = ::eUSFrench,
  eItalian = ::eItalian,
  eSouthAfrica = ::eSouthAfrica,
  ePortuguese = ::ePortuguese,
  eIndian = ::eIndian,
  eSpanishAmericas = ::eSpanishAmericas,
  eKorean = ::eKorean,
  eLanguageEndMark = ::eLanguageEndMark,
};

}  // namespace Tembrix::Protection::Managed
