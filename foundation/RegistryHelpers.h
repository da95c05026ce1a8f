// Read or write one registry value under a key of the current user's or the
// local machine's hive. Every helper returns 1 for success and 0 for
// failure; none throws or reports the registry's error code. Key paths are
// relative to the hive, without a leading backslash. A key is closed on
// every path on which it was opened.
//
// Text values (REG_SZ) are kept as UTF-16LE code units on every platform,
// as Windows keeps them: the setters write (length + 1) x 2 bytes (the
// UTF-16 text up to its first null and one terminating null), and the
// getters read whatever a value holds as UTF-16LE text, without checking
// its type.
//
// The setters return 0 when the write itself fails, not only when the key
// can be neither opened nor created: a write that did not happen is not
// reported as a success.
#pragma once

#include <string>

// Current user: a value of at most 4 bytes read as a little-endian integer.
// Missing key or value, or a longer value: 0, intValue untouched.
int getCURegValue(const std::wstring& strPath, const std::wstring& strValueName, int& intValue);
// Current user: a text value of any length. Failure: 0, outValue untouched.
int getCURegValue(const std::wstring& strPath, const wchar_t* strValueName,
                  std::wstring& outValue);

// Current user: writes intValue as REG_DWORD, creating the key (and its
// missing parents) when it cannot be opened.
int setCURegValue(const std::wstring& strPath, const std::wstring& strValueName, int intValue);
// Current user: writes strValue as REG_SZ, creating the key as above.
int setCURegValue(const std::wstring& strPath, const std::wstring& strValueName,
                  const std::wstring& strValue);
// Local machine: writes strValue as REG_SZ, creating the key as above.
int setLMRegValue(const std::wstring& strPath, const std::wstring& strValueName,
                  const std::wstring& strValue);

class RegUtils {
 public:
  RegUtils() = delete;
  // Local machine: a text value that fits, with its terminator, into 2,048
  // wide characters (4,096 bytes). Larger or missing value: 0, strValue
  // untouched.
  static int getLMRegValue(const std::wstring& strPath, const std::wstring& strValueName,
                           std::wstring& strValue);
};
