# Shared helpers so that each library, test program and benchmark is declared in one line.

# qor_add_library(<target> LIBS <deps...> [SOURCES_DIR <dir>] [PACKAGES <pkg-targets...>])
# Builds lib<target>.so from every .cpp in the current source directory.
function(qor_add_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT _srcs AND NOT ARG_EXTRA_SOURCES)
    return()  # a library directory with no sources yet
  endif()
  add_library(${target} SHARED ${_srcs} ${ARG_EXTRA_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY QOR_ALL_LIBS ${target})
endfunction()

# qor_add_test_program(<name> LIBS <deps...>)
# One GoogleTest program per library, from every .cpp in the current directory.
function(qor_add_test_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE QOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             QOR_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                             QOR_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;RTI_ASSISTANT_DISABLE=1")
endfunction()

# qor_add_bench(<name> LIBS <deps...> SOURCES <files...>)
function(qor_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY QOR_ALL_BENCH ${name})
endfunction()
