# `make package`: one Debian package, tavlin, holding the window, tavlin-cli and
# everything installed beside them. Its library dependencies come from the
# programs themselves (dpkg-shlibdeps); Qt's plugins are loaded at run time, so
# the packages holding the ones Tavlin uses are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavlin developers <dev@tavlin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert pictures into ZX Spectrum screens")
set(CPACK_PACKAGE_DESCRIPTION
  "Tavlin converts ordinary pictures into ZX Spectrum screens in five display
modes: 3-Color, Double MultiColor, MultiColor, GigaScreen and Normal Screen.
Eight sliders tune the picture while each mode's page previews the result;
screens are saved as raw Spectrum files or Hobeta files and load back.
.
The command-line tool tavlin-cli converts single pictures, whole folders and
pipes, and puts screens on tapes and in snapshots that emulators load.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system (xcb and others), WebP pictures, and the SVG icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6")
# The fonts the window is laid out for, and those libwmf draws a metafile's text in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra | fonts-dejavu-core, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Staged through DESTDIR, so that the install step leaves the desktop's caches
# to the package's triggers instead of building them into the package.
set(CPACK_SET_DESTDIR ON)
include(CPack)
