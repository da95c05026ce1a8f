// The sign-in configuration values behind NamedAccountManager's getters:
// eleven built-in texts (build settings, see cmake/BuildSettings.cmake),
// each held in memory only masked - every UTF-16 unit exclusive-or one
// 8-bit mask - and unmasked into a new string by each getter. They are
// namespace-scope objects of SignInConfiguration.cpp, built at start-up in
// this order, after the unique-instance map, and destroyed in the reverse one
// (ranked in entry/ModuleObjects.h): client id, sign-up/sign-in
// policy, password-reset policy, Quorvane API test and production address,
// sessions API test and production address, Quorvane API scope and its test
// twin, sessions API scope and its test twin. Test mode switches the two
// addresses only; each test scope holds its production twin's text.
#pragma once

#include <string>
#include <vector>

namespace tbx::signin {

inline constexpr wchar_t kSignInValueMask = 0x5A;

// The eleven stored (masked) values in their order of definition, for tests.
std::vector<std::wstring> StoredSignInValuesForTesting();

}  // namespace tbx::signin
