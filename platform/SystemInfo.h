// Processor architecture, system language, thread id.
// Win32: GetNativeSystemInfo, GetSystemDefaultLangID (the system locale's
// language, not the UI language), GetCurrentThreadId.
// POSIX: uname's machine name (arm*, aarch64 count as ARM); the locale named
// by LC_ALL, LC_MESSAGES or LANG mapped to a Windows language identifier;
// gettid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tbx::platform {

enum class ProcessorArchitecture { X86, X64, Arm, Arm64, Other };

ProcessorArchitecture NativeProcessorArchitecture();

// Windows language identifier (primary language in the low 10 bits,
// sub-language above). 0 when the locale maps to none.
std::uint16_t SystemDefaultLanguageId();

// POSIX mapping, exposed for tests: a locale name such as "de_CH.UTF-8" to
// its Windows language identifier (0 when unknown, "C" and "POSIX").
std::uint16_t LanguageIdFromLocaleName(const std::string& localeName);

// Test seam: when set, SystemDefaultLanguageId answers this value.
void SetSystemLanguageIdOverride(std::optional<std::uint16_t> languageId);
std::optional<std::uint16_t> SystemLanguageIdOverride();

std::uint32_t CurrentThreadId();

}  // namespace tbx::platform
