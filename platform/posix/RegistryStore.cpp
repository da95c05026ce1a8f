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

void AppendQuoted(std::string& out, const std::wstring& text) {
  out.push_back('"');
  for (const char ch : ToUtf8(text)) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x21 || b > 0x7E || b == '"' || b == '%') {
      out.push_back('%');
      out.push_back(kHexUpper[b >> 4]);
      out.push_back(kHexUpper[b & 0xF]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

// Reads a quoted name at the start of `rest`, advancing past it.
bool ReadQuoted(std::string_view& rest, std::wstring& text) {
  if (rest.empty() || rest.front() != '"') return false;
  std::string bytes;
  std::size_t i = 1;
  for (;; ++i) {
    if (i >= rest.size()) return false;
    const char c = rest[i];
    if (c == '"') break;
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
  // Strict UTF-8: text we wrote always is.
  if (!bytes.empty() &&
      MultiByteToWide(kCodePageUtf8, kMbErrInvalidChars, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) ==
          0) {
    return false;
  }
  text = FromUtf8(bytes);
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

long ReadStoreFile(const std::string& file, std::string& content, bool& missing) {
  missing = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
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

long LoadFile(const std::string& file, HiveData& out) {
  std::string content;
  bool missing = false;
  const long result = ReadStoreFile(file, content, missing);
  if (result != kErrorSuccess) return result;
  out = HiveData{};
  out.keys[std::wstring()] = StoredKey{};
  if (missing) return kErrorSuccess;
  return Parse(content, out) ? kErrorSuccess : kErrorRegistryCorrupt;
}

// Writes `content` to a new file beside `file` and renames it over `file`.
bool ReplaceAtomically(const std::string& file, const std::string& content) {
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      file + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(::gettid()) + "." + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = posix::WriteAll(fd, content) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::size_t slash = file.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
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
      out += " " + HexBytes(value.data) + "\n";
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
  return LoadFile(NativePathBytes(HiveFile(folder, hive)), out);
}

long ChangeHiveImpl(const std::wstring& folder, Hive hive, bool (*change)(HiveData&, long&, void*),
                    void* context) {
  const std::string nativeFolder = NativePathBytes(folder);
  if (!MakeFolders(nativeFolder)) return kErrorRegistryIoFailed;
  HiveLock lock(NativePathBytes(JoinPath(folder, {std::wstring(HiveName(hive)) + L".lock"})));
  if (!lock.held()) return kErrorRegistryIoFailed;
  const std::string file = NativePathBytes(HiveFile(folder, hive));
  HiveData data;
  const long loaded = LoadFile(file, data);
  if (loaded != kErrorSuccess) return loaded;  // never overwrite what we cannot read
  long result = kErrorSuccess;
  if (!change(data, result, context) || result != kErrorSuccess) return result;
  return ReplaceAtomically(file, Serialize(data)) ? kErrorSuccess : kErrorRegistryIoFailed;
}

}  // namespace tbx::platform::registry_store
