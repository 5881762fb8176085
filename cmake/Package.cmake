# The Debian package, built by CPack from the install rules with /usr as its prefix (`make
# package`): the whole install plus the "debian" component (the virtual microphone in
# PipeWire's folder, lintian's overrides). Its Depends come from the libraries the programs
# link, as dpkg-shlibdeps reads them; the bundled sherpa-onnx libraries are found in their
# own folder, where no other package provides them.
set(PELLOMAR_PACKAGE_MAINTAINER "The pellomar developers <pellomar@example.org>" CACHE STRING
  "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellomar)
set(CPACK_PACKAGE_VENDOR "The pellomar developers")
set(CPACK_PACKAGE_CONTACT "${PELLOMAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal voice inbox")
# The long description as lines of its own: CPack does not wrap it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "pellomar listens to the microphone and keeps only its owner's voice, which it"
  "learns from what it hears. It transcribes the owner's speech on the machine"
  "with sherpa-onnx and keeps it as short notes in an inbox that AI agents read"
  "through pellomar-mcp, a Model Context Protocol server. A virtual microphone"
  "carries the owner's voice, gated live, to other programs."
  "."
  "The speech models are not included: pellomar-fetch-models downloads them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the bundled libraries where the build took them from; no package
# provides them, so they add no Depends of their own, only those of what they link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${SHERPA_ONNX_DIR}")
# The virtual microphone needs PipeWire; pellomar-fetch-models downloads with curl and unpacks
# with bzip2.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire, curl, bzip2")
# gzip: about 15 MB; xz saves 4 MB but takes almost three times as long.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# CPack adds maintainer scripts that run ldconfig whenever a library lies under /usr/lib, and
# drops them when the package names its own. The bundled libraries are private, found through
# the programs' rpath, so the package needs none: these names point at nothing, and CPack adds
# only the files that exist.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/no-maintainer-scripts/postinst"
  "${PROJECT_BINARY_DIR}/no-maintainer-scripts/postrm")

include(CPack)
