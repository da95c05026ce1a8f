// The about box from a native host: a CAbout in the host's language (French
// here), filled with name, build, copyright, logo and icon, then shown. The
// user-interface library's stand-in draws the box as plain text where
// MOLTRAVO_ABOUT_OUTPUT points; when that is not set, this demo points it at
// the standard output so the box appears below.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CAbout.h"
#include "SampleDemo.h"

namespace {
constexpr int kFrancais = 1;
}

SAMPLE_DEMO(70, "About box") {
  static std::string assignment = "MOLTRAVO_ABOUT_OUTPUT=stdout";  // putenv keeps the pointer
  const char* target = std::getenv("MOLTRAVO_ABOUT_OUTPUT");
  if (!target || !*target) putenv(assignment.data());

  Tembrix::Common::CAbout about(kFrancais);
  about.SetApplicationName(L"Tembrix Quorvane");
  about.SetBuildInfo(L"2418", L"2025-03-04");
  about.SetCopyrightContent(L"\u00a9 2025 Tembrix Corporation.\nTous droits r\u00e9serv\u00e9s.");
  about.SetLogoPicture(L"quorvane-logo.png");
  about.SetIcon(L"quorvane.ico");
  std::printf("showing the about box (language %d):\n", kFrancais);
  std::fflush(stdout);
  const int result = about.Show();
  std::printf("Show returned %d\n", result);
}
