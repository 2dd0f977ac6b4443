# Helpers that give every subsystem the same shape: a Qt-free core library and, beside it,
# an optional ui library that may use Qt.

# toburi_core_library(NAME sources... [DEPENDS libs...])
# The core must never see Qt: configuring fails when one of its sources includes a Qt header,
# and the target links no Qt library, so such an include could not compile either.
function(toburi_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${src} text)
    if(text MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt[0-9]*/|Qt[A-Za-z]+/)")
      message(FATAL_ERROR "${name}: ${src} includes a Qt header; cores must stay Qt-free")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_DEPENDS)
    foreach(dep IN LISTS ARG_DEPENDS)
      if(dep MATCHES "^Qt")
        message(FATAL_ERROR "${name}: a core library may not link ${dep}")
      endif()
    endforeach()
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# toburi_ui_library(NAME sources... [DEPENDS libs...]): Qt widgets and canvases.
function(toburi_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# toburi_gtest(NAME sources... DEPENDS libs...): one test binary, one CTest entry. Tests see no
# print server, as on a build machine, whatever printers this machine has.
function(toburi_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TOBURI_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TOBURI_CLI_PATH="$<TARGET_FILE:toburi-cli>")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CUPS_SERVER=/nonexistent/cups.sock")
endfunction()

# toburi_qtest(NAME sources... DEPENDS libs...): a QtTest binary for widgets, run offscreen.
function(toburi_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CUPS_SERVER=/nonexistent/cups.sock")
endfunction()
