# Run as a script by the install test (see CMakeLists.txt):
#   1. cmake --install BUILD_DIR into WORK_DIR/prefix (emptied first);
#   2. checks the installed layout;
#   3. configures and builds host/ against the prefix with find_package;
#   4. runs the host (under EMULATOR when cross-built) with its folders and
#      registry store in WORK_DIR, never the user's.
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install test: ${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "install test: ${what}: ok")
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home)

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

if(TOOLCHAIN_FILE)
  set(expected bin/TembrixInfo2.dll lib/TembrixInfo2.dll.a lib/TembrixInfo2.def bin/TembrixLicenseWizard.adb)
else()
  set(expected lib/libTembrixInfo2.so lib/TembrixLicenseWizard.adb)
endif()
list(APPEND expected
  include/TembrixInfo2/include/TembrixExport.h
  include/TembrixInfo2/managed/TembrixAnalyticsManagerCs.h
  lib/cmake/TembrixInfo2/TembrixInfo2Config.cmake
  lib/cmake/TembrixInfo2/TembrixInfo2ConfigVersion.cmake
  lib/cmake/TembrixInfo2/TembrixInfo2Targets.cmake)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "install test: ${file} is not installed")
  endif()
endforeach()

set(configure ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${WORK_DIR}/host -G ${GENERATOR})
if(MAKE_PROGRAM)
  list(APPEND configure -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(BUILD_TYPE)
  list(APPEND configure -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(TOOLCHAIN_FILE)
  # The toolchain confines package searches to its own roots, so the
  # package folder is named directly.
  list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -DTBX_WIN_DEPS=${WIN_DEPS}
       -DTembrixInfo2_DIR=${prefix}/lib/cmake/TembrixInfo2)
else()
  list(APPEND configure -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
endif()
if(SANITIZE_FLAGS)
  list(APPEND configure -DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS})
endif()
run("configure the host" ${configure})
run("build the host" ${CMAKE_COMMAND} --build ${WORK_DIR}/host)

set(home ${WORK_DIR}/home)
if(TOOLCHAIN_FILE)
  # Wine finds the DLL in its installed folder through WINEPATH (a Windows
  # path: Wine's Z: drive is the root folder).
  string(REPLACE "/" "\\" bin "Z:${prefix}/bin")
  run("run the host" ${CMAKE_COMMAND} -E env "WINEPATH=${bin}"
      ${EMULATOR} ${WORK_DIR}/host/installed_host.exe)
else()
  run("run the host" ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data
      XDG_CONFIG_HOME=${home}/config TEMBRIX_REGISTRY_DIR=${home}/registry
      TEMBRIX_COMMON_APPDATA=${home}/common TEMBRIX_COMMON_PROGRAM_FILES_X86=${home}/programs
      ${WORK_DIR}/host/installed_host)
endif()
message(STATUS "install test: ${run_output}")
