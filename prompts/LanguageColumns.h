// Language columns of the strings database.
//
// InfoGetLanguageColName maps a language index (the LanguageCode values,
// 0..22) to the name of its text column; any other index, negative ones
// included, gives "EnglishInternational". Each column is named after its
// LanguageCode member without the leading "e".
//
// GetSystemLanguageColName gives the column of the system locale's
// language. The locale's language identifier (platform::
// SystemDefaultLanguageId: the system default language on Windows, the
// locale named by LC_ALL, LC_MESSAGES or LANG elsewhere) is reduced to its
// primary language (low 10 bits), so the sub-language never matters: every
// German locale gives "Deutsch", every Spanish one "Spanish". Only ten
// languages are mapped; everything else gives "EnglishInternational". The
// locale is read at each call.
#pragma once

#include <string>

// Replaces the content of szCountry with the column name of iLanguage.
void InfoGetLanguageColName(std::wstring& szCountry, int iLanguage);

std::wstring GetSystemLanguageColName();
