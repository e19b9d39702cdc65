# The Debian package `qorrti` (`make package`, or `cpack -G DEB` in a configured build): everything that
# `cmake --install` lays out, under /usr. Its dependencies are those dpkg-shlibdeps reads from the binaries, and
# the Java runtime whose virtual machine the 1516-2000 logical-time library loads by its installed path.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorrti)
# The system's one version, as the libraries' sonames and the programs carry it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Qor RTI")
set(CPACK_PACKAGE_CONTACT "Qor RTI developers <developers@qor-rti.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HLA Run-Time Infrastructure for IEEE 1516-2010, 1516-2000 and HLA 1.3")
# One text (a list would reach the control file joined by ';'), in lines that the control file keeps as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The Local RTI Component libraries of the three API generations with their\n"
       "logical-time libraries and standard headers, the federation executive\n"
       "(dorazad), the forwarder (hubrelay), the shared-memory queue managers, the\n"
       "assistant server (stewardd), the assistant application (steward) and the rti\n"
       "tool, with a CMake package and pkg-config files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# Debug information stays in the build; the package carries what runs.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file tells the packages of federates which version of this one their libraries need; the ldconfig
# trigger keeps the loader's cache current.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
# The package's own libraries satisfy each other's needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless")
include(CPack)
