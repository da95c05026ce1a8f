# Every public header compiles on its own: for each header of include/ and
# managed/ one source holding nothing but that header is compiled, with only
# the two public folders on the include path (what a host has), as part of
# the normal build. A header that needs something it does not include, or
# that reaches into the component's internals, fails the build.
function(tbx_check_public_headers)
  file(GLOB headers CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/*.h
    ${PROJECT_SOURCE_DIR}/managed/*.h)
  set(sources)
  foreach(header ${headers})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(source ${PROJECT_BINARY_DIR}/header-check/${stem}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  # Besides the two folders, a host has the installed prefix folder, which
  # holds the managed folder and the one sibling interface a public class
  # implements (cmake/Install.cmake); links rebuild that layout here.
  set(root ${PROJECT_BINARY_DIR}/header-check-root)
  file(MAKE_DIRECTORY ${root}/siblings/TembrixWeb)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/managed ${root}/managed SYMBOLIC)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/siblings/TembrixWeb/ITokenHandler.h
       ${root}/siblings/TembrixWeb/ITokenHandler.h SYMBOLIC)
  add_library(tbx_header_check OBJECT ${sources})
  target_include_directories(tbx_header_check PRIVATE
    ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/managed ${root})
endfunction()
