# What `cmake --install` puts where, and the Debian package CPack makes of it.
# The programs are laid out as Debian lays out games: the engine and the
# launcher in games/, the studio in bin/, the demo game under share/games/.
# The programs find the demo game and the engine from their own folder, so an
# installed or unpacked copy works wherever it lies.
set(VORN2_GAMES_BINDIR games)
set(VORN2_DEMO_DIR ${CMAKE_INSTALL_DATADIR}/games/vorn2/demo)
file(RELATIVE_PATH demo_from_programs /${VORN2_GAMES_BINDIR} /${VORN2_DEMO_DIR})
file(RELATIVE_PATH games_from_bin /${CMAKE_INSTALL_BINDIR} /${VORN2_GAMES_BINDIR})
target_compile_definitions(vorn2_launcher PRIVATE VORN2_INSTALLED_DEMO="${demo_from_programs}"
                                                  VORN2_INSTALLED_ENGINE="${games_from_bin}/vorn2")

install(TARGETS vorn2 vorn2-play RUNTIME DESTINATION ${VORN2_GAMES_BINDIR})
install(TARGETS vorn2-studio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/games/demo/ DESTINATION ${VORN2_DEMO_DIR} PATTERN "*.stamp" EXCLUDE)

set(APP_ID org.vorn2.Play)
install(FILES data/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES data/icons/${size}/${APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual pages and the changelog, compressed as Debian has them (gzip -n:
# no name or time stamp, so the same text gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(file man/vorn2-play.6 man/vorn2.6 man/vorn2-studio.1 changelog)
  set(out ${CMAKE_BINARY_DIR}/compressed/${file}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed/man
    COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/data/${file} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${file}
    VERBATIM)
  list(APPEND compressed ${out})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/compressed/man/vorn2-play.6.gz ${CMAKE_BINARY_DIR}/compressed/man/vorn2.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/compressed/man/vorn2-studio.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz data/copyright README.md docs/playing.md
              docs/authoring.md docs/headless.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorn2)
set(CPACK_PACKAGE_VENDOR "The vorn2 authors")
set(CPACK_PACKAGE_CONTACT "The vorn2 authors <vorn2@vorn2.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters; CPack indents them for the control file.
set(CPACK_PACKAGE_DESCRIPTION "\
vorn2 plays French interactive comic-strip adventures written for DOS PCs with
EGA, CGA, PC1512, Tandy or Hercules displays. The engine runs on a simulated
PC, exactly as it drove the hardware, and shows itself in a window with sound,
a mouse and a gamepad, or runs headless from a script.

It comes with an original demo game in seven chapters, La Lettre au Vent, and
with vorn2-studio, the tools that make game folders from sources a person can
edit and turn any game folder back into such sources.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_SOURCE_DIR}/build/package)
include(CPack)
