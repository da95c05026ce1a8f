# cmake --install: the shared library, the public headers, the strings
# database beside the library and a CMake package, so that a host builds
# with find_package(TembrixInfo2) and links TembrixInfo2::TembrixInfo2.
#
#   <prefix>/lib/libTembrixInfo2.so               Linux
#   <prefix>/bin/TembrixInfo2.dll                 Windows, with
#   <prefix>/lib/TembrixInfo2.dll.a, TembrixInfo2.def   its import library and exports
#   <prefix>/<lib or bin>/TembrixLicenseWizard.adb  beside the library
#   <prefix>/include/TembrixInfo2/include/*.h     native headers
#   <prefix>/include/TembrixInfo2/managed/*.h     ".NET" headers
#   <prefix>/include/TembrixInfo2/siblings/TembrixWeb/ITokenHandler.h
#   <prefix>/lib/cmake/TembrixInfo2/              package configuration
#
# The two header folders stay side by side as in the source tree: a managed
# header reaches its native counterpart by a relative path (both are named
# LanguageCode.h), and the imported target puts both folders on the host's
# include path, as the in-tree sample host has them. None of the public
# headers includes a generated or internal header.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TBX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/TembrixInfo2)
set(TBX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/TembrixInfo2)
if(WIN32)
  set(TBX_INSTALL_MODULEDIR ${CMAKE_INSTALL_BINDIR})
else()
  set(TBX_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR})
endif()

target_include_directories(TembrixInfo2 INTERFACE
  $<INSTALL_INTERFACE:${TBX_INSTALL_INCLUDEDIR}/include>
  $<INSTALL_INTERFACE:${TBX_INSTALL_INCLUDEDIR}/managed>
  $<INSTALL_INTERFACE:${TBX_INSTALL_INCLUDEDIR}>)

install(TARGETS TembrixInfo2 EXPORT TembrixInfo2Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/library/TembrixInfo2.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
# Built beside the library by tbx_add_strings_database; missing only when
# the build machine has no sqlite3 tool.
install(FILES $<TARGET_FILE_DIR:TembrixInfo2>/TembrixLicenseWizard.adb
        DESTINATION ${TBX_INSTALL_MODULEDIR} OPTIONAL)

file(GLOB tbx_native_headers ${PROJECT_SOURCE_DIR}/include/*.h)
file(GLOB tbx_managed_headers ${PROJECT_SOURCE_DIR}/managed/*.h)
install(FILES ${tbx_native_headers} DESTINATION ${TBX_INSTALL_INCLUDEDIR}/include)
install(FILES ${tbx_managed_headers} DESTINATION ${TBX_INSTALL_INCLUDEDIR}/managed)
# The one interface of a sibling library that a public class implements
# (the web library's token handler): a host that uses that class compiles
# against it, as a .NET host references the sibling assembly. It names the
# managed string type by its folder, hence the prefix folder on the path.
install(FILES ${PROJECT_SOURCE_DIR}/siblings/TembrixWeb/ITokenHandler.h
        DESTINATION ${TBX_INSTALL_INCLUDEDIR}/siblings/TembrixWeb)

install(EXPORT TembrixInfo2Targets NAMESPACE TembrixInfo2:: DESTINATION ${TBX_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TembrixInfo2Config.cmake.in
                              ${PROJECT_BINARY_DIR}/TembrixInfo2Config.cmake
                              INSTALL_DESTINATION ${TBX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TembrixInfo2ConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TembrixInfo2Config.cmake
              ${PROJECT_BINARY_DIR}/TembrixInfo2ConfigVersion.cmake
        DESTINATION ${TBX_INSTALL_CMAKEDIR})
