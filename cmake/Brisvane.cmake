# bv_warnings: the project's warning options, linked by every library and
#   program of ours. Sources that others generate (moc) are exempted by
#   bv_exempt_generated.
add_library(bv_warnings INTERFACE)
target_compile_options(bv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wold-style-cast
  # Clang's -Wconversion also warns of every sign change, which GCC's does not
  # for C++; the fuzz build (clang) keeps to the same set as the normal one.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>
  $<$<BOOL:${BRISVANE_WERROR}>:-Werror>)

# bv_exempt_generated(TARGET): the moc output of an AUTOMOC target keeps to the
# compiler's default warnings.
function(bv_exempt_generated target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-Wno-conversion;-Wno-old-style-cast;-Wno-error")
endfunction()

# bv_library(NAME [DEPS lib...])
#   One library per folder: every .cpp of the folder (not of sub-folders such as qt/).
function(bv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE bv_warnings)
endfunction()

# bv_test(NAME [DEPS lib...])
#   One GoogleTest program per test folder: every .cpp of the folder.
#   Tests find shipped data through BV_SOURCE_DIR.
function(bv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bv_warnings GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# bv_qt_library(NAME [DEPS lib...])
#   A Qt library of one folder: every .cpp of the folder, with moc.
#   Qt's lower-case keywords are off (QT_NO_KEYWORDS, passed on to everything
#   that links the library): the core has members named slots() and emit-like
#   words, so Qt code writes Q_SIGNALS, Q_SLOTS and Q_EMIT.
function(bv_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE bv_warnings)
  bv_exempt_generated(${name})
endfunction()

# bv_qt_test(NAME SOURCES file... [DEPS lib...])
#   One Qt Test program (QTEST_MAIN in its source), run on the offscreen
#   platform with HOME and the XDG directories of its own, so no test reads or
#   writes the user's real settings.
function(bv_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bv_warnings Qt6::Test)
  bv_exempt_generated(${name})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  target_compile_definitions(${name} PRIVATE
    BV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}.home)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env
    QT_QPA_PLATFORM=offscreen HOME=${home} XDG_CONFIG_HOME=${home}/config
    XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache XDG_RUNTIME_DIR=${home}/run
    $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_home)
  add_test(NAME ${name}_home COMMAND ${CMAKE_COMMAND} -E
    make_directory ${home}/config ${home}/data ${home}/cache ${home}/run)
  set_tests_properties(${name}_home PROPERTIES FIXTURES_SETUP ${name}_home)
endfunction()
