// The POSIX registry store's file: corruption is detected and never
// overwritten, a missing file is an empty hive, names that are no Unicode
// text keep their code units, nothing the reader would refuse is written,
// the folder comes from the environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/posix/RegistryStore.h"
#include "tests/support/ScopedOverrides.h"
#include "tests/support/TestEnvironment.h"

namespace tbx::platform {
namespace {

class RegistryStoreTest : public ::testing::Test {
 protected:

  std::wstring StoreFile() const { return registry_store::HiveFile(folder_.path(), Hive::CurrentUser); }

  long Write(const std::wstring& name, std::uint32_t value) {
    RegistryKey key;
    const long created = key.Create(Hive::CurrentUser, L"Software\\Store", kKeyAllAccess);
    if (created != kErrorSuccess) return created;
    return key.SetValue(name, kRegDword, &value, 4);
  }

  long Read(const std::wstring& name, std::uint32_t& value) {
    RegistryKey key;
    const long opened = key.Open(Hive::CurrentUser, L"Software\\Store", kKeyRead);
    if (opened != kErrorSuccess) return opened;
    std::uint32_t size = 4;
    return key.QueryValue(name, nullptr, &value, &size);
  }

  test::ScopedIsolation isolation_;
  test::TempFolder folder_;
  test::ScopedRegistryRoot root_{folder_.path()};
};

TEST_F(RegistryStoreTest, MissingFileIsAnEmptyHiveAndTheFileHoldsTheDocumentedFormat) {
  std::uint32_t value = 0;
  EXPECT_EQ(Read(L"x", value), kErrorFileNotFound);
  EXPECT_FALSE(FileExists(StoreFile()));  // reading creates nothing
  ASSERT_EQ(Write(L"Data Collection", 1), kErrorSuccess);
  const auto text = ReadWholeFile(StoreFile());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->rfind("TembrixRegistry 1\nkey \"Software\"\nkey \"Software\\Store\"\n"
                        "value 4 \"Data%20Collection\" x01000000\nend 3 ",
                        0),
            0u)
      << *text;
  struct stat info {};
  ASSERT_EQ(::stat(NativePathBytes(StoreFile()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryStoreTest, CorruptFilesFailReadsAndAreNeverOverwritten) {
  ASSERT_EQ(Write(L"a", 1), kErrorSuccess);
  const std::string good = *ReadWholeFile(StoreFile());
  std::string flipped = good;
  flipped[flipped.find("x01") + 2] = '2';  // same shape, wrong checksum
  const std::string corruptions[] = {
      flipped,
      good.substr(0, good.size() - 5),                 // cut short
      good.substr(0, good.find("end")),                // no end line
      good + "key \"More\"\n",                         // text after the end
      "TembrixRegistry 2\n" + good.substr(18),         // unknown version
      std::string("\0\0\0garbage", 10),
      "",                                              // an empty file is not a store
  };
  for (const std::string& bad : corruptions) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(WriteFileAtomically(StoreFile(), bad));
    std::uint32_t value = 0;
    EXPECT_EQ(Read(L"a", value), kErrorRegistryCorrupt);
    EXPECT_EQ(Write(L"b", 2), kErrorRegistryCorrupt);
    RegistryKey key;
    EXPECT_EQ(key.Create(Hive::CurrentUser, L"Software\\New", kKeyAllAccess), kErrorRegistryCorrupt);
    EXPECT_EQ(*ReadWholeFile(StoreFile()), bad);
  }
}

TEST_F(RegistryStoreTest, ParseRejectsWhatWeNeverWrite) {
  registry_store::HiveData hive;
  hive.keys[L""] = {};
  hive.keys[registry_store::Fold(L"A")] = {L"A", {{L"v", 1, {1, 2}}}};
  const std::string good = registry_store::Serialize(hive);
  registry_store::HiveData parsed;
  ASSERT_TRUE(registry_store::Parse(good, parsed));
  EXPECT_EQ(registry_store::Serialize(parsed), good);

  // Each body has a right end line, so only the rule named is broken.
  const char* bodies[] = {
      "key \"A\\B\"\n",                                    // parent missing
      "key \"A\"\nkey \"a\"\n",                             // duplicate without regard to case
      "key \"A\"\nvalue 1 \"v\" x00\nvalue 1 \"V\" x00\n",  // duplicate value
      "value 1 \"v\" x00\n",                                // value outside a key
      "key \"A\"\nvalue 1 \"v\" x0\n",                      // odd hex
      "key \"A\"\nvalue 1 \"v\" xAB\n",                     // upper-case hex
      "key \"A\"\nvalue 01 \"v\" x00\n",                    // a number spelt twice
      "key \"A b\"\n",                                      // raw blank
      "key \"%41\"\n",                                      // needless escape
      "key \"A\\\"\n",                                     // trailing separator
      "key \"%FF\"\n",                                      // not UTF-8
      "kex \"A\"\n",                                        // unknown record
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    std::size_t records = 0;
    for (const char c : std::string(body)) records += c == '\n';
    registry_store::HiveData out;
    EXPECT_FALSE(registry_store::Parse(registry_store::WithEndLine(std::string("TembrixRegistry 1\n") + body, records), out));
  }
  registry_store::HiveData out;
  EXPECT_FALSE(registry_store::Parse(registry_store::WithEndLine("TembrixRegistry 1\nkey \"A\"\n", 2), out));
  EXPECT_TRUE(registry_store::Parse(registry_store::WithEndLine("TembrixRegistry 1\nkey \"A\"\n", 1), out));
}

TEST_F(RegistryStoreTest, EveryDamagedCopyOfAStoreIsRefusedWithoutHarm) {
  registry_store::HiveData hive;
  hive.keys[L""] = {L"", {{L"", kRegSz, {0x41, 0, 0, 0}}}};
  hive.keys[registry_store::Fold(L"Software")] = {L"Software", {}};
  hive.keys[registry_store::Fold(L"Software\\\u00c4 b")] = {L"Software\\\u00c4 b",
                                                            {{L"V%\"", 4, {1, 0, 0, 0}}, {L"E", 3, {}}}};
  const std::string good = registry_store::Serialize(hive);
  registry_store::HiveData parsed;
  ASSERT_TRUE(registry_store::Parse(good, parsed));
  // Each prefix, and each copy with one byte changed, is rejected (the
  // sanitizer build shows that none of them reads out of bounds).
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(registry_store::Parse(good.substr(0, length), parsed)) << length;
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const char replacement : {'\0', '"', '%', '\\', '\n', 'x', '0', 'F', '\xFF'}) {
      if (good[at] == replacement) continue;
      std::string bad = good;
      bad[at] = replacement;
      EXPECT_FALSE(registry_store::Parse(bad, parsed)) << at << " " << static_cast<int>(replacement);
    }
  }
}

// The store file cannot be opened: through the fault point on every run,
// and through its permissions where they hold (not for root).
TEST_F(RegistryStoreTest, UnreadableFileFailsWithoutBeingReplaced) {
  ASSERT_EQ(Write(L"a", 1), kErrorSuccess);
  const std::string before = *ReadWholeFile(StoreFile());
  const auto expectRefused = [&] {
    std::uint32_t value = 0;
    EXPECT_EQ(Read(L"a", value), kErrorRegistryIoFailed);
    EXPECT_EQ(Write(L"b", 2), kErrorRegistryIoFailed);
    RegistryKey key;
    EXPECT_EQ(key.Create(Hive::CurrentUser, L"Software\\New", kKeyAllAccess), kErrorRegistryIoFailed);
  };
  {
    const auto fault = test::ScopedFault::File(StoreFile(), kFaultOpen);
    expectRefused();
  }
  EXPECT_EQ(*ReadWholeFile(StoreFile()), before);

  const std::string native = NativePathBytes(StoreFile());
  ASSERT_EQ(::chmod(native.c_str(), 0), 0);
  const int probe = ::open(native.c_str(), O_RDONLY);
  if (probe >= 0) {
    ::close(probe);  // permissions do not hold for this user: the fault point above stood in
  } else {
    expectRefused();
  }
  ASSERT_EQ(::chmod(native.c_str(), 0600), 0);
  EXPECT_EQ(*ReadWholeFile(StoreFile()), before);
}

// A replacement that cannot be written leaves the old file whole.
TEST_F(RegistryStoreTest, FailedReplacementKeepsTheOldFile) {
  ASSERT_EQ(Write(L"a", 1), kErrorSuccess);
  const std::string before = *ReadWholeFile(StoreFile());
  {
    const auto fault = test::ScopedFault::File(StoreFile(), kFaultWrite);
    EXPECT_EQ(Write(L"b", 2), kErrorRegistryIoFailed);
  }
  EXPECT_EQ(*ReadWholeFile(StoreFile()), before);
  EXPECT_EQ(ListFiles(folder_.path()), (std::vector<std::wstring>{L"CurrentUser.lock", L"CurrentUser.tbxreg"}));
}

// Whatever a change leaves in memory, a text the reader would refuse never
// replaces the file: the change fails and the hive stays readable.
TEST_F(RegistryStoreTest, TextTheReaderWouldRefuseIsNeverPutInPlace) {
  ASSERT_EQ(Write(L"a", 1), kErrorSuccess);
  const std::string before = *ReadWholeFile(StoreFile());
  const long result = registry_store::ChangeHive(folder_.path(), Hive::CurrentUser, [](registry_store::HiveData& data, long&) {
    auto& values = data.keys[registry_store::Fold(L"Software\\Store")].values;
    values.push_back({L"twice", kRegDword, {1, 0, 0, 0}});
    values.push_back({L"TWICE", kRegDword, {2, 0, 0, 0}});  // the same name to the reader
    return true;
  });
  EXPECT_EQ(result, kErrorInvalidData);
  EXPECT_EQ(*ReadWholeFile(StoreFile()), before);
  std::uint32_t value = 0;
  EXPECT_EQ(Read(L"a", value), kErrorSuccess);
  EXPECT_EQ(value, 1u);
}

// Lone surrogates and values above U+10FFFF are written as raw code units;
// the reader takes only the spellings the writer uses.
TEST_F(RegistryStoreTest, CodeUnitsThatAreNoCharactersHaveOneSpelling) {
  const std::wstring lone = L"a" + std::wstring(1, static_cast<wchar_t>(0xD800));
  const std::wstring beyond = L"b" + std::wstring(1, static_cast<wchar_t>(0x110000));
  ASSERT_EQ(Write(lone, 1), kErrorSuccess);
  ASSERT_EQ(Write(beyond, 2), kErrorSuccess);
  ASSERT_EQ(Write(L"\u00e9", 3), kErrorSuccess);
  const std::string text = *ReadWholeFile(StoreFile());
  EXPECT_NE(text.find("value 4 \"a%uD800\" x01000000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("value 4 \"b%U00110000\" x02000000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("value 4 \"%C3%A9\" x03000000\n"), std::string::npos) << text;

  const char* refused[] = {
      "key \"%u0041\"\n",      // a character, which is written as UTF-8
      "key \"%ud800\"\n",      // lower-case hex
      "key \"%uD80\"\n",       // too few digits
      "key \"%U0010FFFF\"\n",  // within Unicode
      "key \"%UD800\"\n",      // the long form of a short one
      "key \"%u\"\n",
  };
  for (const char* body : refused) {
    SCOPED_TRACE(body);
    registry_store::HiveData out;
    EXPECT_FALSE(registry_store::Parse(registry_store::WithEndLine(std::string("TembrixRegistry 1\n") + body, 1), out));
  }
  registry_store::HiveData out;
  ASSERT_TRUE(registry_store::Parse(registry_store::WithEndLine("TembrixRegistry 1\nkey \"x%uDC00%uD800\"\n", 1), out));
  EXPECT_EQ(out.keys.size(), 2u);
}

TEST_F(RegistryStoreTest, UnreadableStoreAsADirectoryFailsAlsoForRoot) {
  // A store "file" that cannot be read even by root: a folder in its place.
  ASSERT_TRUE(CreateDirectories(StoreFile()));
  std::uint32_t value = 0;
  EXPECT_EQ(Read(L"a", value), kErrorRegistryIoFailed);
  EXPECT_EQ(Write(L"b", 2), kErrorRegistryIoFailed);
  EXPECT_TRUE(DirectoryExists(StoreFile()));
}

TEST(RegistryStoreFolderTest, ComesFromTheEnvironment) {
  {
    test::ScopedEnvironmentVariable dir(L"TEMBRIX_REGISTRY_DIR", std::wstring(L"/srv/reg"));
    EXPECT_EQ(RegistryStoreFolder(), L"/srv/reg");
  }
  test::ScopedEnvironmentVariable dir(L"TEMBRIX_REGISTRY_DIR", std::nullopt);
  {
    test::ScopedEnvironmentVariable config(L"XDG_CONFIG_HOME", std::wstring(L"/home/u/cfg"));
    EXPECT_EQ(RegistryStoreFolder(), L"/home/u/cfg/tembrix-registry");
  }
  test::ScopedEnvironmentVariable config(L"XDG_CONFIG_HOME", std::wstring(L"relative"));  // ignored, as XDG says
  const std::wstring tail = L"/.config/tembrix-registry";
  ASSERT_GE(RegistryStoreFolder().size(), tail.size());
  EXPECT_EQ(RegistryStoreFolder().substr(RegistryStoreFolder().size() - tail.size()), tail);
}

}  // namespace
}  // namespace tbx::platform
