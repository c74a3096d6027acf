# Shared compile settings and the helpers that turn a folder into a library,
# a test executable or a benchmark.

add_library(qz_options INTERFACE)
target_compile_options(qz_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-unused-parameter)
if(QZ_WERROR)
  target_compile_options(qz_options INTERFACE -Werror)
endif()
if(QZ_SANITIZE)
  target_compile_options(qz_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(qz_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(qz_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# qz_layer(<target> [PARTS <subfolders...>] [DEPS <libs...>] [DESKTOP_ONLY <files...>] [WEB_ONLY <files...>])
# A static library of every .cpp file directly in the current folder and in
# the subfolders named as its PARTS (a layer's files grouped by concern, one
# library; a subfolder that is a library of its own has its own CMakeLists.txt
# instead). Files are globbed so that adding a source needs no edit here. A
# service with a browser form names its two source files (relative to the
# current folder): the desktop one is left out of the browser build and the
# browser one out of the desktop build.
function(qz_layer target)
  cmake_parse_arguments(L "" "" "PARTS;DEPS;DESKTOP_ONLY;WEB_ONLY" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(part IN LISTS L_PARTS)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${part})
      message(FATAL_ERROR "${target}: no part folder ${CMAKE_CURRENT_SOURCE_DIR}/${part}")
    endif()
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  if(EMSCRIPTEN)
    set(left_out ${L_DESKTOP_ONLY})
  else()
    set(left_out ${L_WEB_ONLY})
  endif()
  foreach(file IN LISTS left_out)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC qz_options ${L_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE qz_options ${L_DEPS})
  endif()
endfunction()

# qz_test(<target> [DEPS <libs...>])
# One GoogleTest executable of every .cpp file directly in the current folder.
function(qz_test target)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "${target}: no test sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE qz_options ${T_DEPS} qz_test_main)
  target_compile_definitions(${target} PRIVATE QZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The environment a test needs (dummy video and audio, the build tree's
  # Resources) is set by qz_test_main, so the binary behaves the same by hand.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120)
endfunction()
