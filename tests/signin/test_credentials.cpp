// The credentials file and the test-mode flag: what counts as a remembered
// e-mail, how the file is replaced, and every failure reading as "none".
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/KnownFolders.h"
#include "signin/CredentialsManager.h"
#include "tests/signin/SignInTestUtil.h"

namespace tbx::test {
namespace {

// Puts files where CredentialsManager looks for them, calls its static functions and checks both
// the return value and the text handed back. The files on disk are the shared state, so a write
// between two calls changes the next result. Failures are produced with in-use marks, the
// read-only attribute, a folder in place of the file and folder overrides. Where a test goes on to
// expect success, it first lifts the mark or attribute it set.
class CredentialsTest : public SignInTest {
 protected:
  bool Read(std::wstring& email) const { return CredentialsManager::GetCredentials(email); }
};

TEST_F(CredentialsTest, ReaderRulesOnTheFirstNamedUserElement) {
  struct Case {
    const char* content;
    bool result;
    const wchar_t* email;
  };
  // The first NamedUser in document order decides, at any depth: deep@ wins over second@, and an
  // element without Email gives none even if a later one has it. A prefixed x:NamedUser does not
  // match. The result and the text are separate: a Pass attribute, even an empty one, makes the
  // result false but still hands the e-mail back.
  const Case cases[] = {
      {"<NamedUser Email=\"a@b.example\"/>", true, L"a@b.example"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><Root><x/><y><NamedUser Email=\"deep@b.example\"/></y>"
       "<NamedUser Email=\"second@b.example\"/></Root>",
       true, L"deep@b.example"},
      {"<NamedUser Email=\"a@b.example\" Pass=\"\"/>", false, L"a@b.example"},
      {"<NamedUser Email=\"\"/>", false, L""},
      {"<NamedUser Other=\"a@b.example\"/>", false, L""},
      {"<Root><NamedUser/><NamedUser Email=\"later@b.example\"/></Root>", false, L""},
      {"<x:NamedUser xmlns:x=\"urn:x\" Email=\"a@b.example\"/>", false, L""},
      {"<Root/>", false, L""},
      {"<NamedUser Email=\"a&amp;&lt;b&gt;&quot;\"/>", true, L"a&<b>\""},
      {"<NamedUser Email=\"J\xC3\xBCrgen@b.example\"/>", true, L"J\u00FCrgen@b.example"},
      {"<NamedUser Email=\"a@b.example\"", false, L""},  // cut short
      {"not xml at all", false, L""},
      {"", false, L""},
  };
  for (const Case& c : cases) {
    Write(CredentialsFile(), c.content);
    // The old text shows that a failed read empties the output instead of leaving the caller with
    // an earlier address.
    std::wstring email = L"left over";
    EXPECT_EQ(Read(email), c.result) << c.content;
    EXPECT_EQ(email, c.email) << c.content;
  }
}

TEST_F(CredentialsTest, HostileFilesAreRefusedQuickly) {
  // Each level repeats the one before ten times: lol2 holds 10 copies, lol3 100 and lol9 1000,
  // which would make an e-mail of 3000 characters if the entities were expanded.
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
      "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
      "<!ENTITY lol9 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">]>"
      "<NamedUser Email=\"&lol9;\"/>";
  // The entity names a file outside the document. The output must stay empty, so none of that
  // file's text can turn up as an e-mail.
  const std::string external =
      "<?xml version=\"1.0\"?><!DOCTYPE NamedUser [<!ENTITY who SYSTEM \"file:///etc/passwd\">]>"
      "<NamedUser Email=\"&who;\"/>";
  // No entity is used here and the element itself would be accepted, so it is the document type
  // declaration alone that makes the reader refuse.
  const std::string doctypeOnly = "<!DOCTYPE NamedUser><NamedUser Email=\"a@b.example\"/>";
  std::string huge = "<NamedUser Email=\"a@b.example\"/><!--";
  // The filler alone is as long as the limit, so the element and comment marks push the file over
  // it. The valid element at the front must not be accepted from an oversized file.
  huge.append(CredentialsManager::kMaxFileBytes, 'x');
  huge += "-->";
  for (const std::string* content : std::initializer_list<const std::string*>{&bomb, &external, &doctypeOnly, &huge}) {
    Write(CredentialsFile(), *content);
    const auto start = std::chrono::steady_clock::now();
    std::wstring email;
    EXPECT_FALSE(Read(email));
    EXPECT_TRUE(email.empty());
    // A wide bound for a slow machine, yet small enough to notice a reader that works through the
    // content before refusing it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST_F(CredentialsTest, UnreadablePlacesReadAsNoCredentials) {
  std::wstring email = L"x";
  EXPECT_FALSE(Read(email));  // no file
  EXPECT_TRUE(email.empty());

  ASSERT_TRUE(platform::CreateDirectories(CredentialsFile()));  // a folder at the path
  EXPECT_FALSE(Read(email));
  // Clearing reports success when there is no file to delete, and a folder at the path counts as
  // that; it is left standing.
  EXPECT_TRUE(CredentialsManager::ClearCredentials());
  EXPECT_TRUE(platform::DirectoryExists(CredentialsFile()));
  EXPECT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));  // the write fails, still true
  EXPECT_TRUE(platform::DirectoryExists(CredentialsFile()));
}

TEST_F(CredentialsTest, FileInUseReadsAsNoneAndStaysOnClear) {
  ASSERT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));
  platform::SetFileInUseForTesting(CredentialsFile(), true);
  std::wstring email;
  // A file that cannot be opened reads the same as a missing one, so a false result does not prove
  // that nothing is stored. The same address comes back below once the mark is lifted.
  EXPECT_FALSE(Read(email));
  EXPECT_FALSE(CredentialsManager::ClearCredentials());
  platform::SetFileInUseForTesting(CredentialsFile(), false);
  EXPECT_TRUE(Read(email));
  EXPECT_EQ(email, L"a@b.example");
}

// A reader holding the file open for a moment delays the replace; the
// update lands once it lets go, and nobody ever reads half a file.
TEST_F(CredentialsTest, UpdateWaitsForABriefReaderAndNeverShowsHalfAFile) {
  ASSERT_TRUE(CredentialsManager::UpdateCredentials(L"old@b.example"));
  platform::SetFileInUseForTesting(CredentialsFile(), true);
  // The mark goes after 150 ms while the update is already under way, so an update that tried only
  // once would fail to replace the file.
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    platform::SetFileInUseForTesting(CredentialsFile(), false);
  });
  // The true result proves little, since an update whose write fails also returns true. The read
  // after the join is what shows that the new address landed.
  EXPECT_TRUE(CredentialsManager::UpdateCredentials(L"new@b.example"));
  reader.join();
  std::wstring email;
  ASSERT_TRUE(Read(email));
  EXPECT_EQ(email, L"new@b.example");

  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::thread watcher([&] {
    while (!stop) {
      std::wstring seen;
      // A failed read counts as bad too, so the file may not be missing even for a moment between
      // two replacements. The address new@ is allowed because it stays on disk until the first
      // write of the loop below.
      if (!CredentialsManager::GetCredentials(seen) || (seen != L"one@b.example" && seen != L"two@b.example" &&
                                                        seen != L"new@b.example"))
        ++bad;
    }
  });
  for (int i = 0; i < 200; ++i) CredentialsManager::UpdateCredentials(i % 2 ? L"one@b.example" : L"two@b.example");
  // Set before the join, because the watcher loops until it sees this and the join would otherwise
  // never return.
  stop = true;
  watcher.join();
  EXPECT_EQ(bad, 0);
}

TEST_F(CredentialsTest, UpdateReplacesTheWholeFile) {
  Write(CredentialsFile(), "<Root><Other/><NamedUser Email=\"old@b.example\" Extra=\"1\"/></Root>");
  // An empty address is the one refused with false, and it is turned down before the file is
  // touched: old@ is still there afterwards.
  EXPECT_FALSE(CredentialsManager::UpdateCredentials(L""));
  std::wstring email;
  ASSERT_TRUE(Read(email));
  EXPECT_EQ(email, L"old@b.example");

  // The characters with a meaning in XML must be escaped on writing and come back unchanged on
  // reading.
  EXPECT_TRUE(CredentialsManager::UpdateCredentials(L"a<&>\"'@b.example"));
  ASSERT_TRUE(Read(email));
  EXPECT_EQ(email, L"a<&>\"'@b.example");
  const std::string content = platform::ReadWholeFile(CredentialsFile()).value_or("");
  // The file is written anew and not edited, so the old root element and the Extra attribute
  // disappear with the old address.
  EXPECT_EQ(content.find("Root"), std::string::npos);
  EXPECT_EQ(content.find("Extra"), std::string::npos);
  EXPECT_NE(content.find("<NamedUser Email="), std::string::npos);
  // Credentials.xml must be the only file left, so a temporary file used for the replacement may
  // not stay behind.
  EXPECT_EQ(platform::ListFiles(LicensingFolder()), std::vector<std::wstring>{L"Credentials.xml"});
}

TEST_F(CredentialsTest, NoLicensingFolderOrNoDataFolder) {
  test::TempFolder elsewhere;
  platform::SetKnownFolderOverride(platform::KnownFolder::LocalAppData, elsewhere.path());
  // The update does not create the product folder. It still returns true, so callers cannot tell
  // from the result that nothing was stored.
  EXPECT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));
  EXPECT_FALSE(platform::DirectoryExists(platform::JoinPath(elsewhere.path(), {L"Tembrix"})));
  std::wstring email;
  EXPECT_FALSE(Read(email));

  // With no data folder at all there is no path to build: the path output is emptied, reads and
  // the test flag give false, while update and clear still report true.
  platform::SetKnownFolderOverride(platform::KnownFolder::LocalAppData, std::nullopt);
  std::wstring path = L"x";
  EXPECT_FALSE(CredentialsManager::GetCredentialsXmlPath(path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(Read(email));
  EXPECT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));
  EXPECT_TRUE(CredentialsManager::ClearCredentials());
  EXPECT_FALSE(CredentialsManager::CheckTestMode());
}

TEST_F(CredentialsTest, ClearDeletesUnlessReadOnly) {
  EXPECT_TRUE(CredentialsManager::ClearCredentials());  // nothing there
  ASSERT_TRUE(CredentialsManager::UpdateCredentials(L"a@b.example"));
  ASSERT_TRUE(platform::SetReadOnly(CredentialsFile(), true));
  // False means that the file is still there. The attribute is respected and not removed, so the
  // caller has to lift it before clearing works.
  EXPECT_FALSE(CredentialsManager::ClearCredentials());
  EXPECT_TRUE(platform::FileExists(CredentialsFile()));
  ASSERT_TRUE(platform::SetReadOnly(CredentialsFile(), false));
  EXPECT_TRUE(CredentialsManager::ClearCredentials());
  EXPECT_FALSE(platform::FileExists(CredentialsFile()));
  std::wstring email;
  EXPECT_FALSE(Read(email));
}

TEST_F(CredentialsTest, TestModeFlagIsReadAtEveryCall) {
  EXPECT_FALSE(CredentialsManager::CheckTestMode());  // no file
  struct Case {
    const char* content;
    bool test;
  };
  // Only the word true counts, in any letter case and with blanks around it; 1 and yes do not. The
  // first Settings element decides, so a later false changes nothing. Broken XML and a document
  // type declaration read as false.
  const Case cases[] = {
      {"<Settings Test=\"true\"/>", true},
      {"<Settings Test=\"True\"/>", true},
      {"<Settings Test=\"TRUE\"/>", true},
      {"<Settings Test=\"  true \"/>", true},
      {"<Root><a/><Settings Test=\"true\"/><Settings Test=\"false\"/></Root>", true},
      {"<Settings Test=\"false\"/>", false},
      {"<Settings Test=\"1\"/>", false},
      {"<Settings Test=\"yes\"/>", false},
      {"<Settings Test=\"\"/>", false},
      {"<Settings/>", false},
      {"<Other Test=\"true\"/>", false},
      {"<Settings Test=\"true\">", false},
      {"<!DOCTYPE Settings><Settings Test=\"true\"/>", false},
  };
  for (const Case& c : cases) {
    Write(SettingsFile(), c.content);
    EXPECT_EQ(CredentialsManager::CheckTestMode(), c.test) << c.content;
  }
  Write(SettingsFile(), "<Settings Test=\"true\"/>");
  // The flag was not read while true before this point, and the unreadable file gives false. The
  // next call gives true with the content unchanged, so a failed read is not remembered.
  platform::SetFileInUseForTesting(SettingsFile(), true);
  EXPECT_FALSE(CredentialsManager::CheckTestMode());
  platform::SetFileInUseForTesting(SettingsFile(), false);
  EXPECT_TRUE(CredentialsManager::CheckTestMode());
}

}  // namespace
}  // namespace tbx::test
