# The release a player downloads: Tamrel-2.12-win64.zip with Tamrel.exe,
# tamrel-run.exe, clientsim.exe, the examples, the manual and README.txt.
# The programs are linked statically, so no DLL goes with them.
#   cmake --build build-win --target dist
# A test unpacks the zip into an empty folder and starts Tamrel.exe there.
if(NOT WIN32 OR NOT TARGET Tamrel)
  return()
endif()

install(TARGETS Tamrel tamrel-run RUNTIME DESTINATION .)
if(TARGET clientsim)
  install(TARGETS clientsim RUNTIME DESTINATION .)
endif()
install(DIRECTORY examples/ DESTINATION examples)
install(FILES docs/manual.en.md docs/manual.ru.md docs/history.en.md docs/history.ru.md DESTINATION docs)
# README.txt with Windows line ends, for Notepad.
configure_file(dist/README.txt ${CMAKE_BINARY_DIR}/dist-files/README.txt NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/dist-files/README.txt DESTINATION .)

# The zip needs only the programs above, not every target of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_NAME Tamrel)
set(CPACK_PACKAGE_VERSION 2.12)
set(CPACK_PACKAGE_FILE_NAME Tamrel-2.12-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
include(CPack)

set(TAMREL_DIST_ZIP ${CMAKE_BINARY_DIR}/dist/Tamrel-2.12-win64.zip)
set(dist_programs Tamrel tamrel-run)
if(TARGET clientsim)
  list(APPEND dist_programs clientsim)
endif()
add_custom_target(dist
  COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${dist_programs}
  COMMENT "Packing ${TAMREL_DIST_ZIP}")

if(TAMREL_TESTS AND TARGET tamrel_window_tests)
  add_test(NAME dist_zip
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DZIP=${TAMREL_DIST_ZIP}
                   -DWORK=${CMAKE_BINARY_DIR}/dist-test -DOBJDUMP=${CMAKE_OBJDUMP}
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DTESTS=$<TARGET_FILE:tamrel_window_tests>
                   -P ${CMAKE_SOURCE_DIR}/tests/e2e/dist/dist_zip_test.cmake)
  set_tests_properties(dist_zip PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  if(CMAKE_CROSSCOMPILING_EMULATOR)  # the fixture of tests/e2e that leaves Tamrel.exe's windows unmanaged
    set_tests_properties(dist_zip PROPERTIES FIXTURES_REQUIRED tamrel_unmanaged)
  endif()
endif()
