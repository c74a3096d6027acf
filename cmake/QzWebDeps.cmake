# The browser build's libraries: static archives cross-built with emscripten
# into one prefix (scripts/web/deps.sh prints it; scripts/build-web.sh hands it
# over as QZ_WEB_PREFIX). They stand in for the desktop's pkg-config targets
# under the same names, so every folder's CMakeLists links as on the desktop.
# The archives are named by path: emcc would swap "-lSDL2_mixer" and its kind
# for its own ports.
set(QZ_WEB_PREFIX "" CACHE PATH "Prefix of the libraries cross-built for the browser")
if(NOT QZ_WEB_PREFIX OR NOT EXISTS "${QZ_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QZ_WEB_PREFIX must name the prefix of the cross-built libraries "
    "(scripts/build-web.sh finds it); got '${QZ_WEB_PREFIX}'")
endif()

# What the browser has no library for: our own AES-256 replaces libcrypto,
# the bundled fonts replace fontconfig, HTTP goes through the browser's fetch
# and nothing runs on a second thread.
set(QZ_OWN_AES ON CACHE BOOL "AESCrypt uses our own AES-256 instead of libcrypto's" FORCE)
set(QZ_FONTCONFIG OFF CACHE BOOL "Let fontconfig stand in for faces and characters the bundled Resources/fonts/ lack"
  FORCE)
set(LIBCRYPTO_FOUND FALSE)

# qz_web_library(<name> [INCLUDES dirs...] [LIBS archives-or-flags...])
function(qz_web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  foreach(lib IN LISTS W_LIBS)
    if(lib MATCHES "^lib.*\\.a$")
      if(NOT EXISTS "${QZ_WEB_PREFIX}/lib/${lib}")
        message(FATAL_ERROR "${QZ_WEB_PREFIX}/lib/${lib} is missing")
      endif()
      set(lib "${QZ_WEB_PREFIX}/lib/${lib}")
    endif()
    target_link_libraries(${name} INTERFACE "${lib}")
  endforeach()
  if(W_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  endif()
endfunction()

# emcc adds its own SDL 1 headers and library unless told not to; ours are
# SDL 2's.
add_compile_options("SHELL:-s USE_SDL=0")
# clang's -Wall warns of init() overloads that the engine's classes hide on
# purpose (each node type has its own init); gcc, the desktop's, does not.
add_compile_options(-Wno-overloaded-virtual)
add_link_options("SHELL:-s USE_SDL=0")

set(qz_inc "${QZ_WEB_PREFIX}/include")
qz_web_library(PkgConfig::SDL2 INCLUDES ${qz_inc}/SDL2 ${qz_inc} LIBS libSDL2.a)
qz_web_library(PkgConfig::SDL2_IMAGE LIBS libSDL2_image.a PkgConfig::SDL2)
qz_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a PkgConfig::SDL2)
qz_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a PkgConfig::SDL2)
qz_web_library(PkgConfig::TINYXML2 INCLUDES ${qz_inc} LIBS libtinyxml2.a)
# The private folder holds RapidJSON's headers alone: the host's include
# folder is never on the browser build's path.
qz_web_library(PkgConfig::RAPIDJSON INCLUDES ${QZ_WEB_PREFIX}/include-rapidjson)
qz_web_library(PkgConfig::LIBCURL)
qz_web_library(Threads::Threads)

# SQLite from its single-file source, compiled here with the page's own
# size-first flags (the prefix's archive, built at -O2, is a fifth of the
# page's code larger), with neither threads nor extension loading, and
# without the parts the game never calls (the JSON functions, progress
# callbacks, shared cache, column declared types, the deprecated and
# convenience APIs). None of them changes the file format or how the
# game's statements run. The archive is the fallback of a prefix without
# the source.
if(EXISTS "${QZ_WEB_PREFIX}/src/sqlite3.c")
  add_library(qz_web_sqlite3 STATIC "${QZ_WEB_PREFIX}/src/sqlite3.c")
  target_compile_definitions(qz_web_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE
    SQLITE_OMIT_DECLTYPE SQLITE_OMIT_JSON SQLITE_OMIT_COMPLETE SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TCL_VARIABLE)
  target_compile_options(qz_web_sqlite3 PRIVATE -w)
  target_include_directories(qz_web_sqlite3 SYSTEM INTERFACE ${qz_inc})
  qz_web_library(PkgConfig::SQLITE3 LIBS qz_web_sqlite3)
else()
  qz_web_library(PkgConfig::SQLITE3 INCLUDES ${qz_inc} LIBS libsqlite3.a)
endif()
