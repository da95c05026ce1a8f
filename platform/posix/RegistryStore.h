// The POSIX registry store: one file per hive, in the store folder
// (RegistryStoreFolder(), or the folder given to SetRegistryTestRoot):
//
//   CurrentUser.tbxreg    HKEY_CURRENT_USER
//   LocalMachine.tbxreg   HKEY_LOCAL_MACHINE
//   <hive>.lock           lock file of that hive (always empty)
//
// A missing file is an empty hive. The file is ASCII text, one record per
// line, each line ended by "\n":
//
//   TembrixRegistry 1
//   key "Software"
//   key "Software\Tembrix\License%20Manager"
//   value 4 "DataCollection" x01000000
//   value 1 "" x4100000000        (the key's default value, the empty name)
//   end 4 9a0c3f21
//
// - Line 1 names the format and its version; any other version is refused.
// - `key "<path>"`: a key, its path from the hive's root with backslashes
//   between the parts, spelt as it was created. The root itself is
//   `key ""`. Every key's parent is listed too (the root needs no line).
// - `value <type> "<name>" x<data>`: a value of the key of the nearest key
//   line above: its type as a decimal number (any 32-bit number is kept),
//   its name, and its bytes as pairs of lower-case hex digits exactly as
//   they were given ("x" alone for no bytes).
// - Names and paths are UTF-8 in which every byte outside '!'..'~', and
//   '"' and '%', is written as %XX (upper-case hex). What is no Unicode
//   character is written as its raw code unit: a lone surrogate as %uXXXX,
//   a 32-bit value above U+10FFFF as %UXXXXXXXX, so every name Windows
//   allows reads back exactly. (Files written before these escapes existed
//   hold none and read as before.)
// - `end <records> <crc>`: the number of key and value lines, and the
//   CRC-32 (IEEE 802.3, 8 lower-case hex digits) of every byte before this
//   line. Nothing may follow it.
//
// Key paths and value names are unique without regard to case (upper-case
// folding, as the Windows registry compares them). Anything that does not
// follow these rules exactly makes the whole file corrupt: reads report
// kErrorRegistryCorrupt, writes are refused and leave the file as it is.
//
// Changes: under an exclusive flock() on the hive's lock file, the file is
// read, changed in memory, checked by parsing it back (a text this reader
// would refuse is never put in place: the write fails with
// kErrorInvalidData), written to a new temporary file in the same folder
// (fsync'ed) and renamed over the store file (WriteFileAtomically). Several processes and
// threads can therefore change one store at once without losing updates,
// and readers (who take no lock) always see a whole old or a whole new
// file. Folders the store creates are 0700 and its files 0600: values
// may hold settings private to the user.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace tbx::platform::registry_store {

struct StoredValue {
  std::wstring name;
  std::uint32_t type = kRegNone;
  std::vector<std::uint8_t> data;
};

struct StoredKey {
  std::wstring path;  // as created
  std::vector<StoredValue> values;
};

// Keys by folded path ("" = the root, always present).
struct HiveData {
  std::map<std::wstring, StoredKey> keys;
};

// Upper-case folding of a key path or value name for comparisons.
std::wstring Fold(const std::wstring& text);

// Splits and checks a key path ("a\b\c", one trailing backslash allowed);
// false when a part is empty or longer than 255 characters.
bool SplitKeyPath(const std::wstring& path, std::vector<std::wstring>& parts);

std::string Serialize(const HiveData& hive);
// Serialize, then true only when Parse takes the text back.
bool SerializeChecked(const HiveData& hive, std::string& out);
// Appends the end line to the header and records in `text`.
std::string WithEndLine(std::string text, std::size_t records);
// False when the text is not a valid store file.
bool Parse(const std::string& text, HiveData& hive);

// The store file of a hive in a folder.
std::wstring HiveFile(const std::wstring& folder, Hive hive);

// Reads a hive (a missing file gives an empty one). Returns kErrorSuccess,
// kErrorRegistryCorrupt or kErrorRegistryIoFailed.
long LoadHive(const std::wstring& folder, Hive hive, HiveData& out);

// Runs `change` on the hive under the hive's lock; when it returns true,
// the changed hive is written atomically. `change` may set `result` (an
// error leaves the file unchanged). Returns `result` or the store's error.
long ChangeHiveImpl(const std::wstring& folder, Hive hive, bool (*change)(HiveData&, long&, void*),
                    void* context);

template <typename Change>
long ChangeHive(const std::wstring& folder, Hive hive, Change change) {
  return ChangeHiveImpl(
      folder, hive,
      [](HiveData& data, long& result, void* context) { return (*static_cast<Change*>(context))(data, result); },
      &change);
}

}  // namespace tbx::platform::registry_store
