# What `cmake --install` puts where, and the Debian package CPack makes of it.
# The launcher finds the demo game at ../share/vorn2/games/demo from its own
# folder, so an installed or unpacked copy works wherever it lies.
install(TARGETS vorn2 vorn2-play vorn2-studio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/games/demo DESTINATION ${CMAKE_INSTALL_DATADIR}/vorn2/games
        PATTERN "*.stamp" EXCLUDE)

set(APP_ID org.vorn2.Play)
install(FILES data/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES data/icons/${size}/${APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/man/vorn2-play.6 data/man/vorn2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/man/vorn2-studio.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/playing.md docs/authoring.md docs/headless.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorn2)
set(CPACK_PACKAGE_VENDOR "The vorn2 authors")
set(CPACK_PACKAGE_CONTACT "The vorn2 authors <vorn2@vorn2.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Plays French interactive comic-strip adventures written for DOS PCs with \
EGA, CGA, PC1512, Tandy or Hercules displays, in a window or headless, with a demo game and \
authoring tools.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_SOURCE_DIR}/build/package)
include(CPack)
