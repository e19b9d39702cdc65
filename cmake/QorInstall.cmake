# What `cmake --install` lays out under the prefix: the standard API headers of each generation (no internal
# header), every delivered library with its versioned soname, the programs, the data under share/qorrti, the
# documents under share/doc/qorrti, the CMake package and the pkg-config files. Laid out under /usr, this is the
# layout Debian's policy asks for: programs on the PATH, data in /usr/share/qorrti. The tree refers only to itself: run paths are relative to each binary ($ORIGIN), and the
# package files compute the prefix from their own location, so a prefix may be moved or unpacked anywhere.
include(CMakePackageConfigHelpers)

set(QOR_INSTALL_BINDIR bin)
set(QOR_INSTALL_LIBDIR lib)
set(QOR_INSTALL_INCLUDEDIR include)
set(QOR_INSTALL_DATADIR share/qorrti)
set(QOR_INSTALL_DOCDIR share/doc/qorrti)
set(QOR_INSTALL_CMAKEDIR ${QOR_INSTALL_LIBDIR}/cmake/QorRti)
set(QOR_INSTALL_PKGCONFIGDIR ${QOR_INSTALL_LIBDIR}/pkgconfig)

# The standard headers: federates include <RTI/...> (both 1516 generations, each from its own root) or <RTI.hh>.
install(DIRECTORY include/rti1516e/RTI DESTINATION ${QOR_INSTALL_INCLUDEDIR}/rti1516e)
install(DIRECTORY include/rti1516/RTI DESTINATION ${QOR_INSTALL_INCLUDEDIR}/rti1516)
install(DIRECTORY include/hla13/ DESTINATION ${QOR_INSTALL_INCLUDEDIR}/hla13)

# Every delivered library, and the HLA 1.3 time libraries that a federate of liblrc13 or liblrc13n needs.
get_property(_qor_install_libs GLOBAL PROPERTY QOR_ALL_LIBS)
list(APPEND _qor_install_libs time13 time13n)
list(REMOVE_DUPLICATES _qor_install_libs)
# Each library carries the system's version: libX.so.4.6.1 with the soname libX.so.4, and libX.so beside them for
# the linker, the Java virtual machine and the dynamic loader's lookups by name.
set_target_properties(${_qor_install_libs} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS ${_qor_install_libs} LIBRARY DESTINATION ${QOR_INSTALL_LIBDIR})
# The Java classes of each generation lie beside its libraries, where they look for them.
foreach(_jar ${QOR_JAVA1516_JAR} ${QOR_JAVA1516E_JAR} ${QOR_JAVA13_JAR})
  install(FILES ${_jar} DESTINATION ${QOR_INSTALL_LIBDIR})
endforeach()

# The programs. The LRCs and the dorazad start the helper programs from the bin/ beside their lib/.
set(_qor_install_programs)
foreach(_program dorazad hubrelay_daemon shmqueued1516e shmqueued1516 shmqueued rti stewardd)
  if(TARGET ${_program})
    list(APPEND _qor_install_programs ${_program})
  endif()
endforeach()
install(TARGETS ${_qor_install_programs} RUNTIME DESTINATION ${QOR_INSTALL_BINDIR})

# The assistant application with the other programs, where the LRCs start it, and its images where it looks for
# them (share/qorrti/images beside the library folder).
if(TARGET steward)
  install(TARGETS steward RUNTIME DESTINATION ${QOR_INSTALL_BINDIR})
  install(DIRECTORY ${QOR_BUILD_DATADIR}/images DESTINATION ${QOR_INSTALL_DATADIR})
endif()

# A manual page for each installed program, compressed as Debian keeps them. The three queue managers share one
# text: program|title|the federates it serves.
find_program(QOR_GZIP gzip REQUIRED)
set(_qor_man_pages "dorazad" "hubrelay" "rti" "stewardd" "steward"
    "shmqueued1516e|SHMQUEUED1516E|IEEE 1516-2010" "shmqueued1516|SHMQUEUED1516|IEEE 1516-2000"
    "shmqueued|SHMQUEUED|HLA 1.3")
foreach(_entry ${_qor_man_pages})
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 _program)
  set(_target ${_program})
  if(_program STREQUAL "hubrelay")
    set(_target hubrelay_daemon)
  endif()
  if(NOT TARGET ${_target})
    continue()
  endif()
  set(_source ${CMAKE_SOURCE_DIR}/docs/man/${_program}.1.in)
  list(LENGTH _fields _count)
  if(_count GREATER 1)
    list(GET _fields 1 MAN_TITLE)
    list(GET _fields 2 MAN_GENERATION)
    set(MAN_PROGRAM ${_program})
    set(_source ${CMAKE_SOURCE_DIR}/docs/man/shmqueued.1.in)
  endif()
  # The page names the documents of the prefix it is installed under, which `cmake --install --prefix` may choose
  # after the configuration: the folder is put in as it is installed.
  set(QOR_MAN_DOCDIR "@QOR_MAN_DOCDIR@")
  configure_file(${_source} ${CMAKE_BINARY_DIR}/package/man/${_program}.1 @ONLY)
  # A component of their own, so that a test can lay them out alone; the package carries every component.
  # Installs from one build may run side by side (to different prefixes): each lays its pages out in a folder
  # of its own.
  install(CODE "
    string(SHA1 _where \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    string(RANDOM LENGTH 8 _which)
    set(_folder \"${CMAKE_BINARY_DIR}/package/man/installed-\${_where}-\${_which}\")
    file(READ \"${CMAKE_BINARY_DIR}/package/man/${_program}.1\" _page)
    string(REPLACE \"@QOR_MAN_DOCDIR@\" \"\${CMAKE_INSTALL_PREFIX}/${QOR_INSTALL_DOCDIR}\" _page \"\${_page}\")
    file(WRITE \"\${_folder}/${_program}.1\" \"\${_page}\")
    execute_process(COMMAND ${QOR_GZIP} -9nf \"\${_folder}/${_program}.1\" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL \"\${_folder}/${_program}.1.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/man/man1\")
    file(REMOVE_RECURSE \"\${_folder}\")"
    COMPONENT manpages)
  list(APPEND QOR_MAN_PAGE_PROGRAMS ${_program})
endforeach()

# Data: the standard MIM and the example object models, the example RID files, the example sources.
set(_qor_examples ${CMAKE_SOURCE_DIR}/appsrc/exampleFederates)
file(GLOB _qor_example_foms CONFIGURE_DEPENDS ${_qor_examples}/*.xml ${_qor_examples}/*.fed)
install(FILES ${CMAKE_SOURCE_DIR}/libsrc/wix/data/HLAstandardMIM.xml ${_qor_example_foms}
        DESTINATION ${QOR_INSTALL_DATADIR}/foms)
file(GLOB _qor_example_rids CONFIGURE_DEPENDS ${_qor_examples}/*.wix)
install(FILES ${_qor_example_rids} DESTINATION ${QOR_INSTALL_DATADIR}/rid)
file(GLOB _qor_example_sources CONFIGURE_DEPENDS ${_qor_examples}/*.cpp ${_qor_examples}/*.h)
install(FILES ${_qor_example_sources} DESTINATION ${QOR_INSTALL_DATADIR}/examples)
# The Java examples of the three generations: a time-managed follower each, for the C++ leads above.
file(GLOB _qor_example_java CONFIGURE_DEPENDS ${_qor_examples}/java/*.java)
install(FILES ${_qor_example_java} DESTINATION ${QOR_INSTALL_DATADIR}/examples/java)
# Their own project, which builds them against the installation they lie in, of this version.
configure_file(${_qor_examples}/installed/CMakeLists.txt.in ${CMAKE_BINARY_DIR}/package/examples/CMakeLists.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/examples/CMakeLists.txt DESTINATION ${QOR_INSTALL_DATADIR}/examples)

# The documents: the RID parameters' reference, the copyright and licences, the change log (compressed, as
# Debian keeps it).
install(FILES ${CMAKE_SOURCE_DIR}/docs/rid-parameters.md ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${QOR_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
# Made as the build is configured, like the text it compresses: a package made right after is current.
execute_process(COMMAND ${QOR_GZIP} -9nc ${CMAKE_BINARY_DIR}/package/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/package/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${QOR_INSTALL_DOCDIR})

# The CMake package and the pkg-config files.
configure_file(${CMAKE_SOURCE_DIR}/cmake/QorRtiConfig.cmake.in ${CMAKE_BINARY_DIR}/package/QorRtiConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/QorRtiConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/QorRtiConfig.cmake ${CMAKE_BINARY_DIR}/package/QorRtiConfigVersion.cmake
        DESTINATION ${QOR_INSTALL_CMAKEDIR})
# One pkg-config file per generation: name|include folder|libraries|what it is for.
set(_qor_pkgconfig
    "qorrti-1516e|rti1516e|-llrc2010 -ltimeimpl2010|IEEE 1516-2010 (rti1516e) federates"
    "qorrti-1516|rti1516|-llrc2000 -ltimeimpl2000|IEEE 1516-2000 (rti1516) federates"
    "qorrti-hla13|hla13|-llrc13 -ltime13|HLA 1.3 (RTI) federates"
    "qorrti-hla13n|hla13|-llrc13n -ltime13n|HLA 1.3 (RTI) federates of the second build")
foreach(_entry ${_qor_pkgconfig})
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 QOR_PC_NAME)
  list(GET _fields 1 QOR_PC_INCLUDE)
  list(GET _fields 2 QOR_PC_LIBS)
  list(GET _fields 3 QOR_PC_DESCRIPTION)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/qorrti.pc.in ${CMAKE_BINARY_DIR}/package/${QOR_PC_NAME}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${QOR_PC_NAME}.pc DESTINATION ${QOR_INSTALL_PKGCONFIGDIR})
endforeach()
