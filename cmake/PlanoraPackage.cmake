# cpack: one Debian package, planora, with the libraries, the headers and
# the CMake package, panelpad (desktop entry, icon, the .pnl file type) and
# planora-convert.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/panelpad.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/panelpad.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/planora-panel.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT programs)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/planora COMPONENT libraries)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME planora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Planora developers")
set(CPACK_PACKAGE_CONTACT "The Planora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Runtime form designer for Qt applications, with panelpad and planora-convert")
set(CPACK_PACKAGE_DESCRIPTION "Planora lets the end users of an application design its controls while it runs: select, move, size, insert, copy, paste, undo and save. The package holds the designer and toolkit libraries, their headers and CMake package, the demo panelpad and the panel file converter planora-convert.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://planora.example.org")
# The Qt libraries it links, found by dpkg-shlibdeps; its own libraries are
# in the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
include(CPack)
