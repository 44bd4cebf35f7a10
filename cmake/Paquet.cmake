# "cpack -G DEB" from the build folder: a Debian package of what "cmake --install"
# installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvani)
set(CPACK_PACKAGE_VENDOR "The TolVani team")
set(CPACK_PACKAGE_CONTACT "The TolVani team <tolvani@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual art exhibition on a wall photograph")
set(CPACK_PACKAGE_DESCRIPTION
    "TolVani composes a virtual art exhibition on the photograph of a wall: artworks hung framed, \
under glass or as painted canvas, panels, labels and decorations, exported as a panoramic image, \
an animated GIF or an HTML/PDF catalogue. The interface is in French and in English.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program starts or loads by name, which no binary links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "wkhtmltopdf, qt5-image-formats-plugins, qttranslations5-l10n, fonts-liberation, fonts-dejavu-core")
# Only what "cmake --install" puts in place: never the build folder's tests or tools.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
