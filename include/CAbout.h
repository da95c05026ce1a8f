// CAbout: the about box of a native host. Build it with the host's
// LanguageCode index, fill it, and Show it:
//
//   Tembrix::Common::CAbout about(1);
//   about.SetApplicationName(L"Tembrix Quorvane");
//   about.SetBuildInfo(L"2418", L"2025-03-04");
//   about.SetCopyrightContent(L"(c) Tembrix");
//   about.Show();
//
// The object holds no data: its address is the key under which the
// component keeps the managed about box (CAboutCS) that does the work, from
// construction to destruction. The first construction in the process also
// installs the about box's assembly loader. Text arguments are
// zero-terminated wide strings; a null pointer counts as the empty text.
//
// On an object that has no about box behind it (its window could not be
// created, or it was already destroyed) every member does nothing and Show
// returns 0.
//
// Windows exports every member by ordinal only (54 constructor, 55
// destructor, 59 SetApplicationName, 60 SetBuildInfo, 61
// SetCopyrightContent, 62 SetLogoPicture, 63 Show), except SetIcon (65),
// which is also exported by name.
#pragma once

#include "TembrixExport.h"

namespace Tembrix::Common {

class TBX_ORDINAL_API CAbout {
 public:
  // Throws what the user-interface library throws when it cannot create
  // the window.
  explicit CAbout(int iLanguage);
  ~CAbout();
  CAbout(const CAbout&) = delete;
  CAbout& operator=(const CAbout&) = delete;

  void SetApplicationName(const wchar_t* szApplicationName);
  void SetBuildInfo(const wchar_t* szBuildNumer, const wchar_t* szBuildData);
  void SetCopyrightContent(const wchar_t* szCopyright);
  void SetLogoPicture(const wchar_t* szFilenameLogo);
  // Always 0.
  int Show();
  TBX_API void SetIcon(const wchar_t* szFilenameIcon);
};

}  // namespace Tembrix::Common
