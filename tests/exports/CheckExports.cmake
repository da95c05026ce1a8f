# Reads the export table of the built component and compares it with
# expected_exports.txt. Run as a script:
#   cmake -DLIBRARY=<lib> -DFORMAT=elf|pe -DDUMPER=<nm|objdump>
#         -DDEMANGLER=<c++filt> -DEXPECTED=<list> [-DSYMBOLS=<nm>]
#         -P CheckExports.cmake
# elf: the defined dynamic symbols (`nm -D --defined-only`); pe: the names
# of the DLL's export-name table (`objdump -p`), i.e. what a host can find
# by name, and its export address table (every ordinal), whose entries are
# matched with the DLL's own symbol table (`nm` of the DLL, given as
# SYMBOLS). Fails, listing every difference, when a listed export is
# missing, anything not listed is exported (by name, or on Windows by an
# ordinal without a name that no `ordinal` line gives), an internal name is
# exported, or an ordinal is missing or leads elsewhere.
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
  set(full_dump "${dump}")
  # Only the name table matters here: it starts at its heading and ends at
  # the first empty line.
  string(FIND "${dump}" "[Ordinal/Name Pointer] Table" at)
  if(at LESS 0)
    message(FATAL_ERROR "CheckExports: ${LIBRARY} has no export-name table")
  endif()
  string(SUBSTRING "${dump}" ${at} -1 dump)
  string(FIND "${dump}" "\n\n" end)
  if(end GREATER 0)
    string(SUBSTRING "${dump}" 0 ${end} dump)
  endif()
  set(line_regex "^[ \t]*\\[[ ]*([0-9]+)\\] ([^ ]+)$")
else()
  message(FATAL_ERROR "CheckExports: FORMAT must be elf or pe, not '${FORMAT}'")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckExports: ${DUMPER} failed (${rc}): ${err}")
endif()

string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" dump_lines "${dump}")
set(mangled "")
set(named_indexes "")
foreach(line IN LISTS dump_lines)
  if(FORMAT STREQUAL "elf" AND line MATCHES "${line_regex}")
    string(APPEND mangled "${CMAKE_MATCH_1}\n")
  elseif(FORMAT STREQUAL "pe" AND line MATCHES "${line_regex}")
    # The index is the entry's place in the export address table.
    list(APPEND named_indexes "${CMAKE_MATCH_1}")
    string(APPEND mangled "${CMAKE_MATCH_2}\n")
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
list(REMOVE_DUPLICATES exported)

# --- the expectations ---
file(STRINGS "${EXPECTED}" expected_lines)
set(expected "")
set(internals "")
set(ordinals "")
foreach(line IN LISTS expected_lines)
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  endif()
  # A line for one target only.
  if(line MATCHES "^(elf|pe) (.+)$")
    if(NOT CMAKE_MATCH_1 STREQUAL FORMAT)
      continue()
    endif()
    set(line "${CMAKE_MATCH_2}")
  endif()
  if(line MATCHES "^ordinal ([0-9]+) (.+)$")
    # An ELF library has no ordinals: the member is exported by name there.
    if(NOT FORMAT STREQUAL "pe")
      list(APPEND expected "${CMAKE_MATCH_2}")
      continue()
    endif()
    list(APPEND ordinals "${CMAKE_MATCH_1}")
    set(ordinal_symbol_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^export (.+)$")
    list(APPEND expected "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^internal (.+)$")
    list(APPEND internals "${CMAKE_MATCH_1}")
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
  if(NOT entity IN_LIST expected)
    string(APPEND problems "  exported but not listed: ${symbol}\n")
  endif()
endforeach()
foreach(signature IN LISTS expected)
  if(NOT signature IN_LIST entities)
    string(APPEND problems "  missing export: ${signature}\n")
  endif()
endforeach()

# --- the export address table (PE): every entry in use has a name or is a
# listed ordinal ---
if(FORMAT STREQUAL "pe")
  string(REPLACE "\n" ";" header_lines "${full_dump}")
  foreach(line IN LISTS header_lines)
    if(line MATCHES "^[ \t]*\\[[ ]*([0-9]+)\\] \\+base\\[[ ]*([0-9]+)\\] ([0-9a-fA-F]+) Export RVA")
      set(index "${CMAKE_MATCH_1}")
      set(ordinal "${CMAKE_MATCH_2}")
      set(rva_${ordinal} "${CMAKE_MATCH_3}")
      if(NOT rva_${ordinal} MATCHES "^0+$" AND NOT index IN_LIST named_indexes AND NOT ordinal IN_LIST ordinals)
        string(APPEND problems "  exported by an unlisted ordinal without a name: ${ordinal}\n")
      endif()
    endif()
  endforeach()
endif()

# --- ordinals: each must be in the export address table and lead to the
# address of the symbol its line names ---
if(ordinals)
  if(NOT DEFINED SYMBOLS OR "${SYMBOLS}" STREQUAL "")
    message(FATAL_ERROR "CheckExports: SYMBOLS (nm for the DLL) not given")
  endif()
  if(NOT full_dump MATCHES "ImageBase[ \t]+([0-9a-fA-F]+)")
    message(FATAL_ERROR "CheckExports: ${LIBRARY}: no image base in the headers")
  endif()
  set(image_base "${CMAKE_MATCH_1}")
  execute_process(COMMAND "${SYMBOLS}" "${LIBRARY}" OUTPUT_VARIABLE symbol_dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "CheckExports: ${SYMBOLS} failed (${rc}): ${err}")
  endif()
  string(REPLACE ";" "\\;" symbol_dump "${symbol_dump}")
  string(REPLACE "\n" ";" symbol_lines "${symbol_dump}")
  foreach(ordinal IN LISTS ordinals)
    if(NOT DEFINED rva_${ordinal} OR rva_${ordinal} MATCHES "^0+$")
      string(APPEND problems "  missing ordinal: ${ordinal} (${ordinal_symbol_${ordinal}})\n")
      continue()
    endif()
    math(EXPR address "0x${image_base} + 0x${rva_${ordinal}}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${address}" 2 -1 address)
    string(TOLOWER "${address}" address)
    # Symbols at that address (i686 names carry one extra underscore).
    set(at_address "")
    foreach(line IN LISTS symbol_lines)
      if(line MATCHES "^0*${address} [A-Za-z] _?(.+)$")
        string(APPEND at_address "${CMAKE_MATCH_1}\n")
      endif()
    endforeach()
    file(WRITE "${names_file}" "${at_address}")
    execute_process(COMMAND "${DEMANGLER}" -n INPUT_FILE "${names_file}" OUTPUT_VARIABLE names RESULT_VARIABLE rc)
    file(REMOVE "${names_file}")
    string(REPLACE ";" "\\;" names "${names}")
    string(REPLACE "\n" ";" names "${names}")
    if(NOT ordinal_symbol_${ordinal} IN_LIST names)
      string(APPEND problems "  ordinal ${ordinal} leads to '${names}', not to ${ordinal_symbol_${ordinal}}\n")
    endif()
  endforeach()
endif()

list(LENGTH exported count)
list(LENGTH expected listed)
if(problems)
  message(FATAL_ERROR "CheckExports: ${LIBRARY} (${count} exported names):\n${problems}")
endif()
list(LENGTH ordinals ordinal_count)
message(STATUS "CheckExports: ${LIBRARY}: ${count} exported names, each listed; ${listed} listed exports and ${ordinal_count} ordinals present")
