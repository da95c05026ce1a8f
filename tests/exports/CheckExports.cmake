# Reads the export table of the built component and compares it with
# expected_exports.txt. Run as a script:
#   cmake -DLIBRARY=<lib> -DFORMAT=elf|pe -DDUMPER=<nm|objdump>
#         -DDEMANGLER=<c++filt> -DEXPECTED=<list> -P CheckExports.cmake
# elf: the defined dynamic symbols (`nm -D --defined-only`); pe: the names
# of the DLL's export-name table (`objdump -p`), i.e. what a host can find
# by name. Fails, listing every difference, when a listed export is
# missing, an unlisted member of a checked scope is exported, an internal
# name is exported, or (DLL only) a name carries another ordinal than its
# `ordinal` line gives.
cmake_minimum_required(VERSION 3.25)

foreach(var LIBRARY FORMAT DUMPER DEMANGLER EXPECTED)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CheckExports: ${var} not given")
  endif()
endforeach()
if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "CheckExports: ${LIBRARY} does not exist (build it first)")
endif()

# --- the exported names, mangled ---
if(FORMAT STREQUAL "elf")
  execute_process(COMMAND "${DUMPER}" -D --defined-only "${LIBRARY}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(line_regex "^[0-9a-fA-F]+ [A-Za-z] ([^ ]+)$")
elseif(FORMAT STREQUAL "pe")
  execute_process(COMMAND "${DUMPER}" -p "${LIBRARY}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(ordinal_base 1)
  if(dump MATCHES "Ordinal Base[ \t]+([0-9]+)")
    set(ordinal_base ${CMAKE_MATCH_1})
  endif()
  # Only the name table matters: it starts at its heading and ends at the
  # first empty line.
  string(FIND "${dump}" "[Ordinal/Name Pointer] Table" at)
  if(at LESS 0)
    message(FATAL_ERROR "CheckExports: ${LIBRARY} has no export-name table")
  endif()
  string(SUBSTRING "${dump}" ${at} -1 dump)
  string(FIND "${dump}" "\n\n" end)
  if(end GREATER 0)
    string(SUBSTRING "${dump}" 0 ${end} dump)
  endif()
  set(line_regex "^[ \t]*\\[[ 0-9]+\\] ([^ ]+)$")
else()
  message(FATAL_ERROR "CheckExports: FORMAT must be elf or pe, not '${FORMAT}'")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckExports: ${DUMPER} failed (${rc}): ${err}")
endif()

string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" dump_lines "${dump}")
set(mangled "")
set(ordinals "")  # pe: the ordinal of each name, in the same order
foreach(line IN LISTS dump_lines)
  if(line MATCHES "${line_regex}")
    string(APPEND mangled "${CMAKE_MATCH_1}\n")
    if(line MATCHES "\\[[ ]*([0-9]+)\\]")
      math(EXPR ordinal "${CMAKE_MATCH_1} + ${ordinal_base}")
      list(APPEND ordinals ${ordinal})
    endif()
  endif()
endforeach()
if(mangled STREQUAL "")
  message(FATAL_ERROR "CheckExports: no exported names found in ${LIBRARY}")
endif()

# --- demangled, one a line, in the same order ---
# (In script mode the current binary folder is the working folder: the
# test's own build folder.)
set(names_file "${CMAKE_CURRENT_BINARY_DIR}/exports-mangled.txt")
file(WRITE "${names_file}" "${mangled}")
# -n: the names carry no extra leading underscore to strip (a demangler
# for i686 Windows strips one by default, which would leave them mangled).
execute_process(COMMAND "${DEMANGLER}" -n INPUT_FILE "${names_file}"
                OUTPUT_VARIABLE demangled RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckExports: ${DEMANGLER} failed (${rc}): ${err}")
endif()
file(REMOVE "${names_file}")
string(REPLACE ";" "\\;" demangled "${demangled}")
string(REPLACE "\n" ";" exported "${demangled}")
list(FILTER exported EXCLUDE REGEX "^$")
set(exported_in_order ${exported})
list(REMOVE_DUPLICATES exported)

# --- the expectations ---
file(STRINGS "${EXPECTED}" expected_lines)
set(scopes "")
set(expected "")
set(internals "")
foreach(line IN LISTS expected_lines)
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  elseif(line MATCHES "^scope (.+)$")
    list(APPEND scopes "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^export (.+)$")
    list(APPEND expected "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^internal (.+)$")
    list(APPEND internals "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ordinal ([0-9]+) (.+)$")
    list(APPEND ordinal_checks "${CMAKE_MATCH_1}")
    list(APPEND ordinal_names "${CMAKE_MATCH_2}")
  else()
    message(FATAL_ERROR "CheckExports: ${EXPECTED}: cannot read '${line}'")
  endif()
endforeach()

# The entity a symbol names: without the "vtable for " kind of prefix and
# without the [abi:...] tags the Linux library adds to some names.
function(entity_of symbol out)
  string(REGEX REPLACE "^((vtable|VTT|typeinfo|typeinfo name|construction vtable|guard variable|TLS init function|TLS wrapper function) for |(non-virtual |virtual |covariant return )thunk to )+" "" e "${symbol}")
  string(REGEX REPLACE "\\[abi:[^]]*\\]" "" e "${e}")
  set(${out} "${e}" PARENT_SCOPE)
endfunction()

function(starts_with text prefix out)
  string(LENGTH "${prefix}" n)
  string(SUBSTRING "${text}" 0 ${n} head)
  if(head STREQUAL prefix)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
set(entities "")
foreach(symbol IN LISTS exported)
  entity_of("${symbol}" entity)
  list(APPEND entities "${entity}")
  foreach(prefix IN LISTS internals)
    starts_with("${entity}" "${prefix}" hit)
    if(hit)
      string(APPEND problems "  internal name exported: ${symbol}\n")
    endif()
  endforeach()
  foreach(prefix IN LISTS scopes)
    starts_with("${entity}" "${prefix}" hit)
    if(hit AND NOT entity IN_LIST expected)
      string(APPEND problems "  exported but not listed: ${symbol}\n")
    endif()
  endforeach()
endforeach()
foreach(signature IN LISTS expected)
  if(NOT signature IN_LIST entities)
    string(APPEND problems "  missing export: ${signature}\n")
  endif()
endforeach()

# Fixed ordinals (Windows only: an ELF library has none).
if(FORMAT STREQUAL "pe" AND ordinal_checks)
  list(LENGTH ordinal_checks checks)
  math(EXPR last "${checks} - 1")
  foreach(i RANGE ${last})
    list(GET ordinal_checks ${i} wanted)
    list(GET ordinal_names ${i} signature)
    list(FIND exported_in_order "${signature}" at)
    if(at LESS 0)
      string(APPEND problems "  no export for ordinal ${wanted}: ${signature}\n")
    else()
      list(GET ordinals ${at} actual)
      if(NOT actual EQUAL wanted)
        string(APPEND problems "  ${signature} has ordinal ${actual}, not ${wanted}\n")
      endif()
    endif()
  endforeach()
endif()

list(LENGTH exported count)
list(LENGTH expected listed)
if(problems)
  message(FATAL_ERROR "CheckExports: ${LIBRARY} (${count} exported names):\n${problems}")
endif()
message(STATUS "CheckExports: ${LIBRARY}: ${listed} listed exports present, no internal name among ${count} exported names")
