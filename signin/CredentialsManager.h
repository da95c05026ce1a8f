// CredentialsManager: the e-mail of the account that last signed in, kept
// per user in "Credentials.xml", and the test-mode flag read from
// "NamedUserSettings.xml". Both files lie in Tembrix/Licensing under the
// user's local application-data folder; nothing here creates that folder
// (the day log does). Static members only; no state in memory: every call
// reads or writes the file afresh. Internal to the component.
//
// Reading (GetCredentials, CheckTestMode): the first "NamedUser"
// (respectively "Settings") element in document order, at any depth. A
// "NamedUser" with an attribute "Pass" counts as no credentials. "Test" is
// a .NET Boolean ("true"/"false" in any letter case, white space around).
// Every failure reads as "nothing there": a missing, unreadable or
// malformed file, a folder at the path, a file another program holds open.
// A file larger than kMaxFileBytes, or one carrying a document type
// declaration (where entity definitions live: internal entity bombs,
// external entities), is refused unread - neither file ever needs one, and
// the XML library never fetches or expands anything.
//
// Writing (UpdateCredentials): a new document holding only the element
// "NamedUser" with "Email", written to a temporary file beside the target
// and renamed over it, so a reader never meets half a file; on POSIX the
// file is readable by the user only (0600). On Windows, a replace that
// meets the file held open by a reader is retried for about a second. The
// result stays true whether or not the file could be written (callers
// treat a lost write as "no remembered e-mail" at the next silent sign-in).
//
// No locks; several threads and processes share the files through the
// file system only. Nothing here writes to the day log.
#pragma once

#include <cstddef>
#include <string>

class CredentialsManager {
 public:
  CredentialsManager() = delete;

  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // strXmlPath := the credentials file's path; false (and empty) without
  // a local application-data folder.
  static bool GetCredentialsXmlPath(std::wstring& strXmlPath);
  // strUserEmail := the remembered e-mail (empty on every failure, kept
  // when only the "Pass" rule refuses it); true when it is not empty and
  // no "Pass" attribute stands beside it.
  static bool GetCredentials(const std::wstring& strXmlPath, std::wstring& strUserEmail);
  static bool GetCredentials(std::wstring& strUserEmail);
  // False for an empty e-mail (the file untouched); otherwise true.
  static bool UpdateCredentials(const std::wstring& strUserEmail);
  // True when there is no file (or no folder to hold one) or it was
  // deleted; false when it stays (read-only, in use).
  static bool ClearCredentials();
  // The test-mode flag; false on every failure.
  static bool CheckTestMode();
};
