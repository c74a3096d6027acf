# What `cmake --install` puts under the prefix, and the Debian package CPack
# builds from the same rules.
#
# The game finds its data relative to its own binary (FileUtils searches
# <bin>/../share/bridgeline/Resources), so bin/ and share/ are fixed here
# rather than taken from GNUInstallDirs: a changed BINDIR or DATADIR would give
# a game that starts without its pictures and levels.
set(QZ_APP_ID io.github.bridgeline.Bridgeline)
set(QZ_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET bridgeline)
  install(TARGETS bridgeline RUNTIME DESTINATION bin)
endif()
# Every shipped file the build assembled. The icons are drawn into the same
# tree but belong to the desktop's icon theme, under the application's id.
install(DIRECTORY ${QZ_RESOURCES_DIR}/ DESTINATION share/bridgeline/Resources
  PATTERN icon EXCLUDE)
foreach(size IN LISTS QZ_ICON_SIZES)
  install(FILES ${QZ_RESOURCES_DIR}/icon/bridgeline_${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${QZ_APP_ID}.png)
endforeach()
install(FILES ${QZ_PACKAGING_DIR}/${QZ_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${QZ_PACKAGING_DIR}/${QZ_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# cpack -G DEB --config <build>/CPackConfig.cmake builds bridgeline_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME bridgeline)
set(CPACK_PACKAGE_VENDOR "The Bridgeline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Path puzzle: one line through every ball, across every bridge")
set(CPACK_PACKAGE_DESCRIPTION "A single-player path puzzle: draw one line from ball 1 through every
numbered ball in order, cover the whole board, and cross every bridge twice,
straight through. Fifteen packs of levels, time attack, hints and stars.")
set(CPACK_PACKAGE_CONTACT "The Bridgeline developers <bridgeline@users.noreply.github.com>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the game links (SDL2 and its image, font and mixer
# libraries, SQLite, libcrypto, libcurl, fontconfig) become the package's
# dependencies. The labels are drawn with the fonts of Resources/fonts/, in
# the package; a CJK face of the system's only serves characters they lack.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
