# Every third-party library comes from a Debian package (scripts/setup-debian.sh).

# Two services have a stand-in of our own for builds without the library:
# QZ_OWN_AES, the AES-256 of data/Aes256 under AESCrypt instead of
# libcrypto's; QZ_FONTCONFIG OFF, the faces of Resources/fonts/ alone
# (engine/text/BundledFonts.h), which every build draws with first: fontconfig only
# stands in for a face or a character they lack. The browser build has
# neither library, and a desktop without libcrypto gets our cipher.
option(QZ_OWN_AES "AESCrypt uses our own AES-256 instead of libcrypto's" OFF)
option(QZ_FONTCONFIG "Let fontconfig stand in for faces and characters the bundled Resources/fonts/ lack" ON)
if(EMSCRIPTEN)
  set(QZ_OWN_AES ON CACHE BOOL "AESCrypt uses our own AES-256 instead of libcrypto's" FORCE)
  set(QZ_FONTCONFIG OFF CACHE BOOL "Let fontconfig stand in for faces and characters the bundled Resources/fonts/ lack"
    FORCE)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
if(NOT EMSCRIPTEN)
  pkg_check_modules(LIBCRYPTO IMPORTED_TARGET libcrypto)
endif()
if(NOT LIBCRYPTO_FOUND AND NOT QZ_OWN_AES)
  message(STATUS "libcrypto not found: AESCrypt uses our own AES-256 (QZ_OWN_AES)")
  set(QZ_OWN_AES ON CACHE BOOL "AESCrypt uses our own AES-256 instead of libcrypto's" FORCE)
endif()
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
# The asset tools and a test helper use fontconfig on the desktop whatever the
# engine does.
if(QZ_FONTCONFIG OR NOT EMSCRIPTEN)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
endif()
if(QZ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QZ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
