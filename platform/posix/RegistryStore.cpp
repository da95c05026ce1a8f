// The registry store's file format and its locked, atomic updates; the
// format is described in RegistryStore.h.
#include "platform/posix/RegistryStore.h"
#include "platform/posix/FdIo.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <set>
#include <type_traits>

#include "platform/FaultPoint.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace tbx::platform::registry_store {
namespace {

constexpr std::string_view kHeader = "TembrixRegistry 1\n";

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

constexpr char kHex[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

int HexValue(char c, bool upper) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!upper && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (upper && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendEscape(std::string& out, char kind, std::uint32_t value, int digits) {
  out.push_back('%');
  out.push_back(kind);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHexUpper[(value >> shift) & 0xF]);
}

void AppendQuotedByte(std::string& out, unsigned char b) {
  if (b < 0x21 || b > 0x7E || b == '"' || b == '%') {
    out.push_back('%');
    out.push_back(kHexUpper[b >> 4]);
    out.push_back(kHexUpper[b & 0xF]);
  } else {
    out.push_back(static_cast<char>(b));
  }
}

// Names hold any wide text, also what is no Unicode character: a lone
// surrogate (Windows allows one in a name) is written "%u" and its four hex
// digits, a 32-bit value above U+10FFFF "%U" and eight; every character
// is UTF-8. So every name reads back exactly as it was given.
void AppendQuoted(std::string& out, const std::wstring& text) {
  out.push_back('"');
  char utf8[4];
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const CodePoint cp = NextCodePoint(text, i);
    if (!cp.valid) {
      const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[start]));
      if (unit > 0xFFFF) {
        AppendEscape(out, 'U', unit, 8);
      } else {
        AppendEscape(out, 'u', unit, 4);
      }
      i = start + 1;
      continue;
    }
    const int length = EncodeUtf8(cp.value, utf8);
    for (int k = 0; k < length; ++k) AppendQuotedByte(out, static_cast<unsigned char>(utf8[k]));
  }
  out.push_back('"');
}

bool ReadHexDigits(std::string_view text, std::size_t at, int digits, std::uint32_t& value) {
  if (at + static_cast<std::size_t>(digits) > text.size()) return false;
  value = 0;
  for (int k = 0; k < digits; ++k) {
    const int v = HexValue(text[at + static_cast<std::size_t>(k)], true);
    if (v < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(v);
  }
  return true;
}

// Reads a quoted name at the start of `rest`, advancing past it. Only what
// AppendQuoted writes is taken.
bool ReadQuoted(std::string_view& rest, std::wstring& text) {
  if (rest.empty() || rest.front() != '"') return false;
  std::wstring out;
  std::string bytes;  // UTF-8 since the last escape of a raw unit
  const auto flush = [&]() {
    if (bytes.empty()) return true;
    // Strict UTF-8: text we wrote always is.
    if (MultiByteToWide(kCodePageUtf8, kMbErrInvalidChars, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        0) == 0)
      return false;
    out += FromUtf8(bytes);
    bytes.clear();
    return true;
  };
  std::size_t i = 1;
  for (;; ++i) {
    if (i >= rest.size()) return false;
    const char c = rest[i];
    if (c == '"') break;
    if (c == '%' && i + 1 < rest.size() && (rest[i + 1] == 'u' || rest[i + 1] == 'U')) {
      const bool wide = rest[i + 1] == 'U';
      std::uint32_t unit = 0;
      if (!ReadHexDigits(rest, i + 2, wide ? 8 : 4, unit)) return false;
      // Only what no UTF-8 could spell, and only what this wchar_t holds.
      const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
      if (wide ? (unit <= 0x10FFFF || sizeof(wchar_t) < 4) : !surrogate) return false;
      if (!flush()) return false;
      // Where wide text is UTF-16 a surrogate pair is a character, which
      // would have been written as UTF-8.
      if (sizeof(wchar_t) == 2 && unit >= 0xDC00 && unit <= 0xDFFF && !out.empty() &&
          static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(out.back())) >= 0xD800 &&
          static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(out.back())) <= 0xDBFF)
        return false;
      out.push_back(static_cast<wchar_t>(unit));
      i += wide ? 9 : 5;
      continue;
    }
    if (c == '%') {
      if (i + 2 >= rest.size()) return false;
      const int hi = HexValue(rest[i + 1], true), lo = HexValue(rest[i + 2], true);
      if (hi < 0 || lo < 0) return false;
      const auto b = static_cast<unsigned char>(hi * 16 + lo);
      if (b >= 0x21 && b <= 0x7E && b != '"' && b != '%') return false;  // not how we write it
      bytes.push_back(static_cast<char>(b));
      i += 2;
      continue;
    }
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x21 || b > 0x7E) return false;
    bytes.push_back(c);
  }
  if (!flush()) return false;
  text = std::move(out);
  rest.remove_prefix(i + 1);
  return true;
}

bool ReadNumber(std::string_view& rest, std::uint32_t& value, int base) {
  const char* end = rest.data() + rest.size();
  if (rest.empty() || rest.front() == '+' || rest.front() == '-') return false;
  const auto [ptr, ec] = std::from_chars(rest.data(), end, value, base);
  if (ec != std::errc() || ptr == rest.data()) return false;
  // No leading zeros, so that every number has one spelling.
  if (base == 10 && ptr - rest.data() > 1 && rest.front() == '0') return false;
  rest.remove_prefix(static_cast<std::size_t>(ptr - rest.data()));
  return true;
}

bool Expect(std::string_view& rest, std::string_view word) {
  if (rest.substr(0, word.size()) != word) return false;
  rest.remove_prefix(word.size());
  return true;
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
  std::string out = "x";
  for (const std::uint8_t b : data) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

locale_t FoldLocale() {
  // Never freed: used until the process ends.
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

wchar_t FoldChar(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 0x20) : c;
  const locale_t locale = FoldLocale();
  if (locale == nullptr) return c;
  const wint_t upper = ::towupper_l(static_cast<wint_t>(c), locale);
  // Only mappings that stay outside ASCII, as Windows' table does (no
  // U+0131 dotless i to 'I', no U+017F long s to 'S').
  return upper < 0x80 ? c : static_cast<wchar_t>(upper);
}

std::wstring ParentOf(const std::wstring& folded) {
  const std::size_t at = folded.rfind(L'\\');
  return at == std::wstring::npos ? std::wstring() : folded.substr(0, at);
}

// Creates the missing folders of `folder` with mode 0700.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (!MakeFolders(folder.substr(0, slash))) return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

long ReadStoreFile(const std::wstring& path, std::string& content, bool& missing) {
  missing = false;
  if (FaultCovers(FaultTarget::File, kFaultOpen, path)) return kErrorRegistryIoFailed;
  const int fd = ::open(NativePathBytes(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      missing = true;
      return kErrorSuccess;
    }
    return kErrorRegistryIoFailed;
  }
  const bool read = posix::ReadAll(fd, content);
  ::close(fd);
  return read ? kErrorSuccess : kErrorRegistryIoFailed;
}

long LoadFile(const std::wstring& file, HiveData& out) {
  std::string content;
  bool missing = false;
  const long result = ReadStoreFile(file, content, missing);
  if (result != kErrorSuccess) return result;
  out = HiveData{};
  out.keys[std::wstring()] = StoredKey{};
  if (missing) return kErrorSuccess;
  return Parse(content, out) ? kErrorSuccess : kErrorRegistryCorrupt;
}

class HiveLock {
 public:
  explicit HiveLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

const wchar_t* HiveName(Hive hive) { return hive == Hive::CurrentUser ? L"CurrentUser" : L"LocalMachine"; }

}  // namespace

std::wstring Fold(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = FoldChar(c);
  return out;
}

bool SplitKeyPath(const std::wstring& path, std::vector<std::wstring>& parts) {
  parts.clear();
  if (path.empty()) return true;
  std::wstring trimmed = path;
  if (trimmed.back() == L'\\') trimmed.pop_back();
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = trimmed.find(L'\\', start);
    const std::wstring part = trimmed.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
    if (part.empty() || part.size() > 255) return false;
    parts.push_back(part);
    if (at == std::wstring::npos) break;
    start = at + 1;
  }
  return true;
}

std::string Serialize(const HiveData& hive) {
  std::string out(kHeader);
  std::size_t records = 0;
  for (const auto& [folded, key] : hive.keys) {
    if (folded.empty() && key.values.empty()) continue;
    out += "key ";
    AppendQuoted(out, key.path);
    out += "\n";
    ++records;
    for (const StoredValue& value : key.values) {
      out += "value " + std::to_string(value.type) + " ";
      AppendQuoted(out, value.name);
      out += ' ';
      out += HexBytes(value.data);
      out += '\n';
      ++records;
    }
  }
  return WithEndLine(std::move(out), records);
}

std::string WithEndLine(std::string text, std::size_t records) {
  char crc[9];
  const std::uint32_t sum = Crc32(text);
  for (int i = 0; i < 8; ++i) crc[i] = kHex[(sum >> (28 - 4 * i)) & 0xF];
  crc[8] = '\0';
  text += "end " + std::to_string(records) + " " + crc + "\n";
  return text;
}

bool Parse(const std::string& text, HiveData& hive) {
  HiveData parsed;
  parsed.keys[std::wstring()] = StoredKey{};
  std::string_view all(text);
  if (all.substr(0, kHeader.size()) != kHeader) return false;
  std::size_t pos = kHeader.size();
  std::size_t records = 0;
  StoredKey* current = nullptr;
  std::set<std::wstring> currentNames;
  std::set<std::wstring> seenKeys;
  for (;;) {
    const std::size_t eol = all.find('\n', pos);
    if (eol == std::string_view::npos) return false;  // cut short
    std::string_view line = all.substr(pos, eol - pos);
    const std::size_t lineStart = pos;
    pos = eol + 1;
    if (Expect(line, "key ")) {
      std::wstring path;
      std::vector<std::wstring> parts;
      if (!ReadQuoted(line, path) || !line.empty() || !SplitKeyPath(path, parts)) return false;
      if (!path.empty() && path.back() == L'\\') return false;
      const std::wstring folded = Fold(path);
      if (!seenKeys.insert(folded).second) return false;
      StoredKey& key = parsed.keys[folded];
      key.path = path;
      current = &key;
      currentNames.clear();
      ++records;
    } else if (Expect(line, "value ")) {
      StoredValue value;
      if (current == nullptr || !ReadNumber(line, value.type, 10) || !Expect(line, " ") ||
          !ReadQuoted(line, value.name) || !Expect(line, " x") || line.size() % 2 != 0) {
        return false;
      }
      for (std::size_t i = 0; i < line.size(); i += 2) {
        const int hi = HexValue(line[i], false), lo = HexValue(line[i + 1], false);
        if (hi < 0 || lo < 0) return false;
        value.data.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
      }
      if (!currentNames.insert(Fold(value.name)).second) return false;
      current->values.push_back(std::move(value));
      ++records;
    } else if (Expect(line, "end ")) {
      std::uint32_t count = 0;
      if (!ReadNumber(line, count, 10) || !Expect(line, " ") || line.size() != 8) return false;
      std::uint32_t crc = 0;
      for (const char c : line) {
        const int v = HexValue(c, false);
        if (v < 0) return false;
        crc = crc * 16 + static_cast<std::uint32_t>(v);
      }
      if (count != records || pos != all.size()) return false;
      if (crc != Crc32(all.substr(0, lineStart))) return false;
      break;
    } else {
      return false;
    }
  }
  for (const auto& [folded, key] : parsed.keys) {
    if (!folded.empty() && parsed.keys.find(ParentOf(folded)) == parsed.keys.end()) return false;
  }
  hive = std::move(parsed);
  return true;
}

std::wstring HiveFile(const std::wstring& folder, Hive hive) {
  return JoinPath(folder, {std::wstring(HiveName(hive)) + L".tbxreg"});
}

long LoadHive(const std::wstring& folder, Hive hive, HiveData& out) {
  return LoadFile(HiveFile(folder, hive), out);
}

bool SerializeChecked(const HiveData& hive, std::string& out) {
  out = Serialize(hive);
  HiveData parsed;
  return Parse(out, parsed);
}

long ChangeHiveImpl(const std::wstring& folder, Hive hive, bool (*change)(HiveData&, long&, void*),
                    void* context) {
  const std::string nativeFolder = NativePathBytes(folder);
  if (!MakeFolders(nativeFolder)) return kErrorRegistryIoFailed;
  HiveLock lock(NativePathBytes(JoinPath(folder, {std::wstring(HiveName(hive)) + L".lock"})));
  if (!lock.held()) return kErrorRegistryIoFailed;
  const std::wstring file = HiveFile(folder, hive);
  HiveData data;
  const long loaded = LoadFile(file, data);
  if (loaded != kErrorSuccess) return loaded;  // never overwrite what we cannot read
  long result = kErrorSuccess;
  if (!change(data, result, context) || result != kErrorSuccess) return result;
  // Never put in place a file that this very reader would refuse: the
  // whole hive would be lost to every later read and write.
  std::string text;
  if (!SerializeChecked(data, text)) return kErrorInvalidData;
  return WriteFileAtomically(file, text, FileAccess::OwnerOnly) ? kErrorSuccess : kErrorRegistryIoFailed;
}

}  // namespace tbx::platform::registry_store
