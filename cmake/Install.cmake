# Installing Tavlora and packaging it for Debian.
#
# The program itself installs the same way everywhere. Everything that belongs to the Linux
# desktop — the hicolor icons, the desktop entry, the AppStream metainfo, the launcher that gives
# the score file its folder, and the .deb — lives in this file and in packaging/, so that the rest
# of the build stays portable.

include(GNUInstallDirs)

if(NOT TARGET tavlora)
  return()
endif()

set(TAVLORA_APP_ID co.vestrel.Tavlora)

install(TARGETS tavlora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavlora_audio LIBRARY DESTINATION ${TAVLORA_MODULE_DIR})
if(TARGET tavlora_frame)
  # Where Qt's Wayland client looks for frames below a library path the program adds.
  install(TARGETS tavlora_frame LIBRARY DESTINATION ${TAVLORA_MODULE_DIR}/wayland-decoration-client)
endif()

if(NOT (UNIX AND NOT APPLE))
  return()
endif()

# The icon sizes and help pages are those the assets folder embeds; reading its lists keeps the
# installed set and the embedded set the same.
get_directory_property(tavlora_icon_sizes DIRECTORY ${PROJECT_SOURCE_DIR}/assets
  DEFINITION tavlora_icon_sizes)
get_directory_property(tavlora_help_pages DIRECTORY ${PROJECT_SOURCE_DIR}/assets
  DEFINITION tavlora_help_pages)
get_directory_property(tavlora_help_languages DIRECTORY ${PROJECT_SOURCE_DIR}/assets
  DEFINITION tavlora_help_languages)
if(NOT tavlora_icon_sizes OR NOT tavlora_help_pages OR NOT tavlora_help_languages)
  message(FATAL_ERROR "assets/CMakeLists.txt no longer lists tavlora_icon_sizes, "
                      "tavlora_help_pages and tavlora_help_languages, which the install rules read")
endif()

# Icons carry the application id, as the desktop entry's Icon= and AppStream expect.
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size IN LISTS tavlora_icon_sizes)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/tavlora.png
    DESTINATION ${hicolor}/${size}x${size}/apps
    RENAME ${TAVLORA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/tavlora.svg
  DESTINATION ${hicolor}/scalable/apps
  RENAME ${TAVLORA_APP_ID}.svg)

# The release it names is the project's version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${TAVLORA_APP_ID}.metainfo.xml
  ${PROJECT_BINARY_DIR}/packaging/${TAVLORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TAVLORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The program shows its own embedded copy of the help; this copy is for reading in a browser.
set(TAVLORA_HELP_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavlora/help)
# The Russian help at the top, each translation in a folder named after its language.
foreach(page IN LISTS tavlora_help_pages)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/help/${page}.html DESTINATION ${TAVLORA_HELP_DIR})
  foreach(language IN LISTS tavlora_help_languages)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/help/${language}/${page}.html
      DESTINATION ${TAVLORA_HELP_DIR}/${language})
  endforeach()
endforeach()

# The launcher and the desktop entry hold absolute paths of the installation, so they are filled
# in at install time (see packaging/InstallEntries.cmake).
install(CODE "
  set(tavlora_packaging_dir [[${PROJECT_SOURCE_DIR}/packaging]])
  set(tavlora_stage_dir [[${PROJECT_BINARY_DIR}/packaging-stage]])
  set(tavlora_bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(tavlora_libexecdir [[${CMAKE_INSTALL_LIBEXECDIR}]])
  set(tavlora_datadir [[${CMAKE_INSTALL_DATADIR}]])
  include([[${PROJECT_SOURCE_DIR}/packaging/InstallEntries.cmake]])
")

# The Debian package: `cpack -G DEB` in the build folder (README, "Building the Debian package").
set(CPACK_PACKAGE_NAME tavlora)
set(CPACK_PACKAGE_VENDOR "Vestrel Co")
set(CPACK_PACKAGE_CONTACT "Vestrel Co <tavlora@vestrel.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://vestrel.example/tavlora/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess piece puzzle: line up five pieces of a kind")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
# The install step writes CMAKE_INSTALL_PREFIX into the launcher and the desktop entry. With
# DESTDIR staging that prefix is the real /usr; without it CPack would put its scratch folder
# there.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the first line of the package description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Chess pieces arrive one at a time on a 10 x 10 board. Move them along the
paths chess allows and line up five or more identical pieces in a row, a
column or a diagonal: the line explodes and scores. Three levels, two ways
for new pieces to arrive, a table of best results for each combination,
sound effects and three picture styles. The interface is in English and
Russian, following the desktop's language.")
# The libraries the program links come from dpkg-shlibdeps, libpulse0 among them, which the sound
# module links. What Qt loads at run time is not linked and has to be named: the fonts the
# windows are laid out for (fonts-dejavu-core, and the condensed cut in -extra) and Qt's own
# translations (qt6-translations-l10n), so that its messages and standard buttons speak the
# interface's language. The window icon is drawn from PNGs, so no SVG support is needed. The X11
# platform plugin is part of libqt6gui6 on Debian 12 and comes with it; qt6-qpa-plugins (VNC and
# touch input there) is only recommended, as libqt6gui6 itself does. qt6-wayland is needed: a
# Wayland desktop that names its platform (QT_QPA_PLATFORM=wayland) stops a Qt program without it
# at start. The game's own translations are built into it. The window frame the game draws on
# Wayland builds on classes that Qt's Wayland client library keeps private, as this Qt version
# lays them out: the package holds to the library's upstream version it was built with, which
# dpkg-shlibdeps alone would let grow.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n, qt6-wayland")
if(TARGET tavlora_frame)
  set(tavlora_wayland_client "${Qt6WaylandClient_VERSION_MAJOR}.${Qt6WaylandClient_VERSION_MINOR}")
  math(EXPR tavlora_next_patch "${Qt6WaylandClient_VERSION_PATCH} + 1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", libqt6waylandclient6 (>= ${Qt6WaylandClient_VERSION}), "
    "libqt6waylandclient6 (<< ${tavlora_wayland_client}.${tavlora_next_patch}~)")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, qt6-qpa-plugins")

include(CPack)
