# Installing the programs and making the Debian package (cpack -G DEB in the build folder).
# The data files (help, desktop entry, MIME package, icons, man pages) install from data/.
install(TARGETS toburi toburi-cli RUNTIME DESTINATION bin)
# toburi-cli finds it from its own folder (bin/../libexec/toburi/).
install(TARGETS toburi-print-pdf RUNTIME DESTINATION ${TOBURI_LIBEXEC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toburi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TOBURI")
set(CPACK_PACKAGE_CONTACT "TOBURI developers <toburi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "outline editor for Japanese text")
# CPack puts the summary first and indents these lines itself.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "TOBURI builds a piece of writing as a tree of items, each with a one-line\n"
  "title and a body of any length: a navigator tree on the left, the selected\n"
  "item's title and body on the right, with a work folder, a trash and an item\n"
  "clipboard saved with every document. It exports plain, formatted and\n"
  "hierarchical text and HTML pages, imports hierarchical text, finds text\n"
  "across all items and prints with a preview. Text is stored in Shift_JIS.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the linked libraries; the X11 platform plugin and Qt's
# Japanese translation are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# Qt's Wayland plugin lets the program run natively on a Wayland desktop; without it Qt warns
# at every start and falls back to X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-wayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
