# Helpers so that each library, LRC, test program and benchmark is declared in a few lines.

# The project's libraries in dependency order: each may link only those before it. tests/ follows the
# same list, so a library and its test program join the build together.
set(QOR_LIBRARY_DIRS qzutil matrix wix rtisupport omtReader assistant RTI forwarder exec)

# The engine's subsystem folders under libsrc/RTI and tests/RTI. Targets that read the engine's private
# headers (the executive, the forwarder, tests, fuzz targets, benchmarks) take QOR_RTI_INCLUDE_DIRS.
set(QOR_RTI_FOLDERS types messages connection ambassador callbacks federation save fom objects interactions time ownership ddm stats mom
                    mom/binding mom/interactions mom/reports)
set(QOR_RTI_INCLUDE_DIRS)
set(QOR_RTI_TEST_INCLUDE_DIRS)
foreach(_dir ${QOR_RTI_FOLDERS})
  list(APPEND QOR_RTI_INCLUDE_DIRS ${CMAKE_SOURCE_DIR}/libsrc/RTI/${_dir})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/RTI/${_dir})
    list(APPEND QOR_RTI_TEST_INCLUDE_DIRS ${CMAKE_SOURCE_DIR}/tests/RTI/${_dir})
  endif()
endforeach()

# qor_add_library(<target> [SOURCES <files...>] [EXTRA_SOURCES <files...>] [HEADERS <dirs...>]
#                 [LIBS <public deps...>] [PRIVATE_LIBS <private deps...>])
# Builds lib<target>.so. Without SOURCES, every .cpp and .c of the current source directory is compiled;
# EXTRA_SOURCES adds generated files. HEADERS names the public header folders below include/ (for example
# QOR/qzutil): a target that links this library sees those folders and nothing else of include/, so it can
# only include what it links. A library with no sources is a configuration error.
function(qor_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXTRA_SOURCES;HEADERS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_SOURCES)
    set(_srcs ${ARG_SOURCES})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  if(NOT _srcs)
    message(FATAL_ERROR "Library ${target} in ${CMAKE_CURRENT_SOURCE_DIR} has no sources")
  endif()
  add_library(${target} SHARED ${_srcs} ${ARG_EXTRA_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  qor_public_headers(${target} ${ARG_HEADERS})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY QOR_ALL_LIBS ${target})
endfunction()

# qor_public_headers(<target> <dirs...>)
# Publishes only the named folders of include/: each is linked into a per-target include root in the
# build tree, which becomes the target's public include directory.
function(qor_public_headers target)
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(dir ${ARGN})
    set(_src ${CMAKE_SOURCE_DIR}/include/${dir})
    if(NOT IS_DIRECTORY ${_src})
      message(FATAL_ERROR "Public header folder include/${dir} of ${target} does not exist")
    endif()
    get_filename_component(_parent ${_root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK ${_src} ${_root}/${dir} SYMBOLIC)
  endforeach()
  if(ARGN)
    target_include_directories(${target} PUBLIC ${_root})
  endif()
endfunction()

# qor_add_lrc(<target> GENERATION <1516e|1516|13> SOURCES <files...> [LIBS ...] [PRIVATE_LIBS ...]
#             [HEADERS ...])
# One LRC of the one source tree in libsrc/RTI (one folder per subsystem): the shared engine sources are listed again for every
# generation and compiled per target, with exactly one of QOR_LRC_1516E, QOR_LRC_1516 or QOR_LRC_13
# defined, so engine code can tell which API it serves.
function(qor_add_lrc target)
  cmake_parse_arguments(ARG "" "GENERATION" "SOURCES;LIBS;PRIVATE_LIBS;HEADERS" ${ARGN})
  if(ARG_GENERATION STREQUAL "1516e")
    set(_define QOR_LRC_1516E)
  elseif(ARG_GENERATION STREQUAL "1516")
    set(_define QOR_LRC_1516)
  elseif(ARG_GENERATION STREQUAL "13")
    set(_define QOR_LRC_13)
  else()
    message(FATAL_ERROR "LRC ${target}: unknown GENERATION '${ARG_GENERATION}' (1516e, 1516 or 13)")
  endif()
  qor_add_library(${target} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} PRIVATE_LIBS ${ARG_PRIVATE_LIBS}
                  HEADERS ${ARG_HEADERS})
  # Public, so that the tests that read the engine's private headers see the same generation.
  target_compile_definitions(${target} PUBLIC ${_define}=1)
endfunction()

# qor_check_sources_listed(<lists...>)
# Fails configuration when a .cpp of the current directory is in none of the given source lists, so a
# new file cannot silently stay out of every build.
function(qor_check_sources_listed)
  file(GLOB _all RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_listed ${ARGN})
  foreach(f ${_all})
    list(FIND _listed ${f} _at)
    if(_at EQUAL -1)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is in no source list of ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()

# qor_add_test_program(<name> LIBS <deps...> [SUBDIRS <dirs...>])
# One GoogleTest program per library, from every .cpp in the current directory and in the named subfolders,
# each of which is also an include directory.
function(qor_add_test_program name)
  cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
  find_package(GTest REQUIRED)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(_subdirs)
  foreach(_dir ${ARG_SUBDIRS})
    file(GLOB _more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _srcs ${_more})
    list(APPEND _subdirs ${CMAKE_CURRENT_SOURCE_DIR}/${_dir})
  endforeach()
  if(NOT _srcs)
    message(FATAL_ERROR "Test program ${name} in ${CMAKE_CURRENT_SOURCE_DIR} has no sources")
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${_subdirs} ${CMAKE_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE QOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QOR_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             QOR_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  # The test environment comes through env: a list in the ENVIRONMENT property of discovered tests is split into
  # separate arguments on the way, so that only its first variable would reach the tests.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR /usr/bin/env
               ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
               UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 RTI_ASSISTANT_DISABLE=1)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES
      TIMEOUT 300)
endfunction()

# qor_add_bench(<name> LIBS <deps...> SOURCES <files...>)
function(qor_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY QOR_ALL_BENCH ${name})
endfunction()

# qor_add_subdirs(<dirs...>)
# Adds each listed folder; a listed folder that is missing or has no CMakeLists.txt is an error.
function(qor_add_subdirs)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} is listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# qor_lrc2000_missing(<var>)
# The API-layer definitions that liblrc2000 does not define yet (the library links and loads only once none is
# missing); programs that link it are not built until then.
function(qor_lrc2000_missing var)
  get_target_property(_qor_lrc2000_sources lrc2000 SOURCES)
  set(_qor_lrc2000_missing "DtCallbackQueue::DtCallbackQueue(" "DtFedAmbCatch::DtFedAmbCatch("
                           "DtFedAmbPrinter::DtFedAmbPrinter(" "DtFedAmbCallbackMsg::DtFedAmbCallbackMsg("
                           "DtMomServices* DtMomServices::create(" "DtNetStatsMonitor::DtNetStatsMonitor("
                           "DtReportServiceInvocationInteraction::DtReportServiceInvocationInteraction(")
  foreach(_src ${_qor_lrc2000_sources})
    if(NOT _qor_lrc2000_missing)
      break()
    endif()
    file(READ ${_src} _text)
    foreach(_definition ${_qor_lrc2000_missing})
      string(FIND "${_text}" "\n${_definition}" _at)
      if(NOT _at EQUAL -1)
        list(REMOVE_ITEM _qor_lrc2000_missing ${_definition})
      endif()
    endforeach()
  endforeach()
  set(${var} ${_qor_lrc2000_missing} PARENT_SCOPE)
endfunction()

# qor_lrc13_missing(<var>)
# The HLA 1.3 API definitions that liblrc13 does not define yet: programs written to the HLA 1.3 API (they
# construct an RTI::RTIambassador) are not built until none is missing. A definition counts at the start of a
# line, written inside namespace RTI or qualified with RTI::.
function(qor_lrc13_missing var)
  get_target_property(_qor_lrc13_sources lrc13_engine SOURCES)
  set(_qor_lrc13_missing "RTIambassador::RTIambassador(")
  foreach(_src ${_qor_lrc13_sources})
    if(NOT _qor_lrc13_missing)
      break()
    endif()
    file(READ ${_src} _text)
    foreach(_definition ${_qor_lrc13_missing})
      string(FIND "${_text}" "\n${_definition}" _at)
      string(FIND "${_text}" "\nRTI::${_definition}" _qualified)
      if(NOT _at EQUAL -1 OR NOT _qualified EQUAL -1)
        list(REMOVE_ITEM _qor_lrc13_missing ${_definition})
      endif()
    endforeach()
  endforeach()
  set(${var} ${_qor_lrc13_missing} PARENT_SCOPE)
endfunction()
