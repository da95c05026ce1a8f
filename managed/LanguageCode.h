// The language index offered to .NET hosts: the same values as the native
// LanguageCode (include/LanguageCode.h).
#pragma once

#include <cstdint>

// The native header shares this file's name, so it is named by its folder:
// a plain quoted include would find this very file first.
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
