// Account sign-in from a native host: a B2CAuthenticator with the host's
// own registration signs in silently, then interactively, shows the
// account e-mail and whether an access token came back (never the token),
// and clears the authentication. The web library here is its stand-in,
// scripted by TEMBRIX_WEB_SCRIPT: "account:<e-mail>" answers with a test
// account, "error:<text>" fails with that reason; this demo sets
// "account:sample.user@example.invalid" when the variable is not set.
//
// A failed sign-in logs "... authentication failed with error: <text>" at
// level Detailed, which the day log keeps when the user's registry value
// "LogVerbosityLevel" is 1 or more; the demo prints today's failure lines.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "B2CAuthenticator.h"
#include "Logger.h"
#include "SampleDemo.h"

using Tembrix::Protection::Native::B2CAuthenticator;

SAMPLE_DEMO(60, "Account sign-in") {
  static std::string assignment;  // putenv keeps the pointer
  const char* script = std::getenv("TEMBRIX_WEB_SCRIPT");
  if (!script || !*script) {
    assignment = "TEMBRIX_WEB_SCRIPT=account:sample.user@example.invalid";
    putenv(assignment.data());
  }
  std::printf("web library script: %s\n", std::getenv("TEMBRIX_WEB_SCRIPT"));

  const wchar_t* scopes[] = {L"https://tenant.invalid/00000000-0000-4000-8000-0000000000aa/access_as_user"};
  B2CAuthenticator authenticator(L"00000000-0000-4000-8000-0000000000bb", L"B2C_1A_SAMPLE_SIGNIN", scopes, 1);
  std::wstring token, email;
  const bool silent = authenticator.SilentlyAuthenticate(token, email);
  std::printf("silent sign-in: %s, e-mail \"%ls\", token %s\n", silent ? "signed in" : "failed", email.c_str(),
              token.empty() ? "none" : "received");
  const bool interactive = authenticator.Authenticate(token, email);
  std::printf("interactive sign-in: %s, e-mail \"%ls\", token %s\n", interactive ? "signed in" : "failed",
              email.c_str(), token.empty() ? "none" : "received");
  std::printf("authentication cleared: %s\n", authenticator.ClearAuthentication() ? "yes" : "no");

  const std::wstring path = Tembrix::Protection::Managed::Logger::GenerateLogFilePath().value_or(L"");
  std::ifstream in{std::filesystem::path(path), std::ios::binary};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("authentication failed with error: ") != std::string::npos) std::printf("  log: %s\n", line.c_str());
  }
}
