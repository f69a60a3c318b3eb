# The desktop game installed like one (cmake --install, and the .deb that scripts/package
# makes with CPack): the program, its data, a launcher, an icon and AppStream metainfo in
# the standard places. The installed program finds its data at ../share/zedtown.
include(GNUInstallDirs)

set(ZEDTOWN_APP_ID "org.zedtown.zedtown" CACHE STRING
  "The desktop id (reverse domain name): the .desktop and metainfo file names")
set(ZEDTOWN_RELEASE_DATE "2026-12-25")
set(ZEDTOWN_PACKAGE_MAINTAINER "zedtown developers <zedtown@example.org>" CACHE STRING
  "The Maintainer field of the .deb")
# The game's icon at the sizes the desktop's icon theme has folders for.
set(ZEDTOWN_ICON_SIZES 512 192)

# Installing (and so packaging) copies what is built: it does not build first, so a
# package made from a build tree is that tree's program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS zedtown RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Everything the game reads at run time: build.json, scenes, templates, animators (the
# icons go to the desktop's own folder below).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zedtown PATTERN icons EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zedtown.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${ZEDTOWN_APP_ID}.desktop)
foreach(size ${ZEDTOWN_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/zedtown-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zedtown.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/zedtown.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${ZEDTOWN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZEDTOWN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The .deb: dpkg-shlibdeps names the Debian packages of the libraries the program links;
# the rest are what it opens at run time: the GL driver (through libepoxy) and the screens'
# face.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zedtown)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "zedtown developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person zombie shooter")
set(CPACK_PACKAGE_DESCRIPTION "Zombies roam a little town and hunt its people; the people run
for the rescue vans. You hold a vantage point over the streets and shoot. Fourteen
levels, a shop of weapons; mouse and keyboard, touch or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEDTOWN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
