# The targets that clients use, under the same names in the build tree and once installed:
#   qopelmgr::qopelmgr  the library, with everything that a client of it needs
#   qopelmgr::tal       the same less the library, for a host that loads it at run time
#   qopelmgr::platform  the platform's calls alone
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

add_library(qopelmgr::qopelmgr ALIAS qopelmgr)
foreach(name tal platform)
  add_library(qopelmgr::${name} ALIAS qopelmgr_${name})
  set_target_properties(qopelmgr_${name} PROPERTIES EXPORT_NAME ${name})
endforeach()

# The module finds the platform layer beside itself, wherever the two are moved.
set_target_properties(qopelmgr PROPERTIES INSTALL_RPATH "$ORIGIN")

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/qopelmgr")
set(version_file "${PROJECT_BINARY_DIR}/qopelmgr-config-version.cmake")
write_basic_package_version_file("${version_file}" COMPATIBILITY SameMajorVersion)

install(TARGETS qopelmgr qopelmgr_tal qopelmgr_platform EXPORT qopelmgr FILE_SET HEADERS)
install(EXPORT qopelmgr NAMESPACE qopelmgr:: FILE qopelmgr-targets.cmake
  DESTINATION "${package_dir}")
install(FILES cmake/qopelmgr-config.cmake "${version_file}" DESTINATION "${package_dir}")
