# Install rules for `cmake --install` / `make install` / the Debian package.
# Included once at the end of the top CMakeLists.txt, after every folder, so
# that programs built by other folders (brisvane, plavetta, setup) are installed
# exactly when their targets exist.
include(GNUInstallDirs)

set(BV_SHARE ${CMAKE_INSTALL_DATADIR}/brisvane)
if(PROJECT_VERSION)
  set(bv_default_version ${PROJECT_VERSION})
else()
  set(bv_default_version 1.0)  # the version the about box shows too
endif()
set(BRISVANE_VERSION ${bv_default_version} CACHE STRING "Version written into the manual pages")

# The installer of the suite's medium has no use on a system whose package
# manager installed the suite (and a package must not claim /usr/bin/setup).
option(BRISVANE_INSTALL_SETUP "Install the medium's installer program setup and its manual page" ON)

# Programs.
foreach(prog brisvane-cli brisvane plavetta setup)
  if(prog STREQUAL "setup" AND NOT BRISVANE_INSTALL_SETUP)
    continue()
  endif()
  if(TARGET ${prog})
    install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The drawing program brisvane-cli runs for its pictures (cli/PictureHelper.h).
if(TARGET brisvane-picture)
  install(TARGETS brisvane-picture RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/brisvane)
endif()

# Shipped data: the six models with their grids and routes, parameters, verbs.
file(GLOB bv_data_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/*.skb ${PROJECT_SOURCE_DIR}/data/*.ktd
  ${PROJECT_SOURCE_DIR}/data/*.vej ${PROJECT_SOURCE_DIR}/data/*.par)
install(FILES ${bv_data_files} ${PROJECT_SOURCE_DIR}/data/verbs.txt DESTINATION ${BV_SHARE})
# The short-word lists of the languages (scores and conventional clues).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/words/ DESTINATION ${BV_SHARE}/words FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${BV_SHARE}/help
  FILES_MATCHING PATTERN "*.html" PATTERN "*.png" PATTERN "*.svg" PATTERN "*.css")

# Dictionaries imported from the Debian word lists by the `dictionaries` target (cli/).
if(TARGET dictionaries)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/dic/ DESTINATION ${BV_SHARE}/dic
    FILES_MATCHING PATTERN "*.dic" PATTERN "*.dic.scores")
endif()

# System-wide defaults of the installer's directory values, read when a user's
# own registry store lacks them, so that an installed program works for a new
# user with no setup run. Written at install time, because `--prefix` may
# differ from the prefix the build was configured with.
set(bv_reg ${CMAKE_BINARY_DIR}/install/registry.ini)
install(CODE "
  set(share \"\${CMAKE_INSTALL_PREFIX}/${BV_SHARE}\")
  if(IS_ABSOLUTE \"${BV_SHARE}\")
    set(share \"${BV_SHARE}\")
  endif()
  file(WRITE \"${bv_reg}\"
\"; Defaults for every user of this installation. A user's own values
; (~/.config/brisvane/registry.ini, written by setup) take precedence.
[HKEY_CLASSES_ROOT\\\\w5.Application\\\\Skabelon]
@=\${share}
[HKEY_CLASSES_ROOT\\\\w5.Application\\\\ModelOgVej]
@=\${share}
[HKEY_CLASSES_ROOT\\\\w5.Application\\\\Dictionary]
@=\${share}/dic
[HKEY_CLASSES_ROOT\\\\w5.Application\\\\Gemmested]
@=~/Crucigramas
\")
")
install(FILES ${bv_reg} DESTINATION ${BV_SHARE})

# Desktop integration: menu entry, icon, MIME type of rule files.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brisvane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brisvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brisvane.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Manual pages. brisvane-cli's is made from its own --help by help2man.
# Each program's page goes with the program.
set(bv_man_pages)
foreach(prog brisvane plavetta setup)
  if(prog STREQUAL "setup" AND NOT BRISVANE_INSTALL_SETUP)
    continue()
  endif()
  if(TARGET ${prog})
    list(APPEND bv_man_pages ${PROJECT_SOURCE_DIR}/man/${prog}.1)
  endif()
endforeach()
find_program(HELP2MAN help2man)
if(TARGET brisvane-cli AND HELP2MAN)
  set(bv_cli_man ${CMAKE_BINARY_DIR}/man/brisvane-cli.1)
  add_custom_command(
    OUTPUT ${bv_cli_man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${PROJECT_SOURCE_DIR}/man/make-cli-man.sh $<TARGET_FILE:brisvane-cli> ${bv_cli_man}
            ${BRISVANE_VERSION} ${PROJECT_SOURCE_DIR}/man/brisvane-cli.h2m
    DEPENDS brisvane-cli ${PROJECT_SOURCE_DIR}/man/make-cli-man.sh ${PROJECT_SOURCE_DIR}/man/brisvane-cli.h2m
    COMMENT "Writing brisvane-cli.1 from its --help"
    VERBATIM)
  add_custom_target(man_pages ALL DEPENDS ${bv_cli_man})
  list(APPEND bv_man_pages ${bv_cli_man})
else()
  message(STATUS "help2man not found: brisvane-cli.1 is not made")
endif()
install(FILES ${bv_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Bash completion of brisvane-cli, when the CLI ships one.
if(EXISTS ${PROJECT_SOURCE_DIR}/cli/completion/brisvane-cli.bash)
  install(FILES ${PROJECT_SOURCE_DIR}/cli/completion/brisvane-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME brisvane-cli)
endif()

# Documentation.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brisvane)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brisvane
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.svg")
