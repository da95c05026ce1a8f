# Fails when the shared library cannot be unloaded by dlclose: a unique
# (STB_GNU_UNIQUE) symbol in its dynamic symbol table, or the NODELETE flag.
#   cmake -DLIBRARY=<lib> -DREADELF=<readelf> -P CheckUnloadable.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "CheckUnloadable: ${LIBRARY} does not exist (build it first)")
endif()

execute_process(COMMAND "${READELF}" --dyn-syms --wide "${LIBRARY}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckUnloadable: readelf --dyn-syms failed (${rc}): ${err}")
endif()
string(REPLACE ";" "\\;" symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")
set(unique "")
set(count 0)
foreach(line IN LISTS lines)
  # Num: Value Size Type Bind Vis Ndx Name
  if(line MATCHES "^ *[0-9]+: [0-9a-fA-F]+ +[0-9]+ [A-Z_]+ +([A-Z_]+) ")
    math(EXPR count "${count} + 1")
    if(CMAKE_MATCH_1 STREQUAL "UNIQUE")
      string(APPEND unique "  ${line}\n")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "CheckUnloadable: no dynamic symbols read from ${LIBRARY}")
endif()

execute_process(COMMAND "${READELF}" --dynamic --wide "${LIBRARY}"
                OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "CheckUnloadable: readelf --dynamic failed (${rc}): ${err}")
endif()

set(problems "")
if(unique)
  string(APPEND problems "unique symbols (static locals of inline functions or template statics):\n${unique}")
endif()
if(dynamic MATCHES "FLAGS_1[^\n]*NODELETE")
  string(APPEND problems "the library is marked NODELETE\n")
endif()
if(problems)
  message(FATAL_ERROR "CheckUnloadable: dlclose cannot unload ${LIBRARY}:\n${problems}")
endif()
message(STATUS "CheckUnloadable: ${LIBRARY}: ${count} dynamic symbols, none unique, not NODELETE")
