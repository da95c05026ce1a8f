/*
 * Checks the mapping of POSIX locale names to Windows language identifiers, the scoped override of
 * the system language, thread identifiers, and the helper that runs a callable on another thread.
 * Both tests that use the helper read a captured local right after the call, so it has to return
 * only once the callable has finished.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/SystemInfo.h"
#include "platform/Threads.h"
#include "tests/support/ScopedOverrides.h"

namespace tbx::platform {
namespace {

TEST(SystemInfoTest, LocaleNamesMapToWindowsLanguageIds) {
  struct Case {
    const char* locale;
    std::uint16_t id;
  };
  const Case cases[] = {
      {"de_CH.UTF-8", 0x0807}, {"de_DE.UTF-8", 0x0407}, {"de_AT", 0x0C07},     {"de", 0x0407},
      {"de_XX", 0x0407},       {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809},     {"fr_FR@euro", 0x040C},
      {"fr_CA.utf8", 0x0C0C},  {"pt_PT", 0x0816},       {"pt_BR.UTF-8", 0x0416}, {"es_ES", 0x0C0A},
      {"es_MX", 0x080A},       {"pl_PL", 0x0415},       {"cs_CZ", 0x0405},     {"nl_BE", 0x0813},
      {"ru_RU.KOI8-R", 0x0419}, {"hu_HU", 0x040E},      {"ro_RO", 0x0418},     {"it_CH", 0x0810},
      {"zh_CN", 0x0804},       {"zh_TW", 0x0404},       {"ja_JP", 0x0411},     {"ko_KR", 0x0412},
      {"el_GR", 0x0408},       {"sv_SE", 0x041D},       {"tr_TR", 0x041F},     {"de-CH", 0x0807},
      {"C", 0},                {"POSIX", 0},            {"C.UTF-8", 0},        {"", 0},
      {"xx_YY", 0},
  };
  // An unknown region falls back to its language, so de_XX gives 0x0407 like plain de, while an
  // unknown language such as xx_YY gives 0.
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageIdFromLocaleName(c.locale), c.id) << c.locale;
  }
}

TEST(SystemInfoTest, LanguageOverrideAndThreadIds) {
  {
    test::ScopedLanguage polish(0x0415);
    EXPECT_EQ(SystemDefaultLanguageId(), 0x0415);
  }
  EXPECT_FALSE(SystemLanguageIdOverride().has_value());

  const std::uint32_t mine = CurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(CurrentThreadId(), mine);
  std::uint32_t other = 0;
  RunOnApartmentThread([&] { other = CurrentThreadId(); });
  // The calling thread is still running, so its id cannot have been reused for the other one.
  EXPECT_NE(other, mine);
  EXPECT_NE(NativeProcessorArchitecture(), ProcessorArchitecture::Other);
}

TEST(ThreadsTest, ApartmentThreadRethrowsOnTheCaller) {
  // An exception that left the other thread's function would end the whole process, so it has to
  // be carried over to the caller.
  EXPECT_THROW(RunOnApartmentThread([] { throw std::runtime_error("boom"); }), std::runtime_error);
  int ran = 0;
  RunOnApartmentThread([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace tbx::platform
