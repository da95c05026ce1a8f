// The language index that native hosts pass as a plain integer: it selects
// the strings database's column, the language name stamped on analytics
// events and the about box's agreement file. An index outside 0-22 counts
// as eEnglishInternational.
#pragma once

enum LanguageCode {
  eEnglishInternational = 0,
  eFrancais = 1,
  eRomanian = 2,
  eDeutsch = 3,
  ePolish = 4,
  eCesky = 5,
  eNederlands = 6,
  eRussian = 7,
  eSpanish = 8,
  eEnglish = 9,
  eUSEnglish = 10,
  eHungarian = 11,
  eChinese = 12,
  eTraditionalChinese = 13,
  eJapanese = 14,
  eGreek = 15,
  eUSFrench = 16,
  eItalian = 17,
  eSouthAfrica = 18,
  ePortuguese = 19,
  eIndian = 20,
  eSpanishAmericas = 21,
  eKorean = 22,
  eLanguageEndMark = 23,
};
