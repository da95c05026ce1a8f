# Cross toolchain for the 32-bit Windows DLL: Debian's mingw-w64 i686
# compilers with the posix thread model (std::thread / std::mutex work),
# the C and C++ runtimes linked statically so the DLL and the test
# executables need no other DLL, and test executables run under Wine
# through CTest's cross-compiling emulator.
#
# The dependencies (SQLite, pugixml, GoogleTest) come from the prefix that
# scripts/windows-deps.sh builds; pass it as TBX_WIN_DEPS (default:
# <build>/../win-deps/prefix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TBX_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TBX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TBX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TBX_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TBX_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TBX_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

if(NOT TBX_WIN_DEPS AND DEFINED ENV{TBX_WIN_DEPS})
  set(TBX_WIN_DEPS "$ENV{TBX_WIN_DEPS}")
endif()
if(NOT TBX_WIN_DEPS)
  get_filename_component(TBX_WIN_DEPS "${CMAKE_CURRENT_LIST_DIR}/../../build/win-deps/prefix" ABSOLUTE)
endif()
set(TBX_WIN_DEPS "${TBX_WIN_DEPS}" CACHE PATH "Prefix of the Windows dependencies (scripts/windows-deps.sh)")
# try_compile projects see the same toolchain and prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TBX_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${TBX_MINGW_TRIPLET} "${TBX_WIN_DEPS}")
set(CMAKE_PREFIX_PATH "${TBX_WIN_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows 7 API level at least: GetSystemTimePreciseAsFileTime needs 8,
# LCMapStringEx Vista; 0x0A00 names Windows 10, what Wine reports.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test executables (and try_run) run under Wine; see wine-emulator.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh")
