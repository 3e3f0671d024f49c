# The release zip as a player gets it: built, unpacked into an empty folder,
# every program's DLLs present on any Windows system, and Tamrel.exe started
# from the unpacked folder (DistZip.* of tamrel_window_tests).
#   cmake -DBUILD_DIR=... -DZIP=... -DWORK=... -DOBJDUMP=... -DEMULATOR=... -DTESTS=... -P dist_zip_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target dist RESULT_VARIABLE built)
if(NOT built EQUAL 0 OR NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "the dist target did not make ${ZIP}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "${ZIP} does not unpack")
endif()
set(folder "${WORK}/Tamrel-2.12-win64")
foreach(file Tamrel.exe tamrel-run.exe clientsim.exe README.txt docs/manual.en.md docs/manual.ru.md
             examples/demo.txt examples/window_demo.250.txt)
  if(NOT EXISTS "${folder}/${file}")
    message(FATAL_ERROR "the zip has no ${file}")
  endif()
endforeach()

# DLLs that every Windows system has; any other import must lie in the zip.
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 user32 winmm
                windowscodecs shlwapi ws2_32 version imm32 uxtheme)
file(GLOB programs "${folder}/*.exe")
foreach(program ${programs})
  execute_process(COMMAND ${OBJDUMP} -p "${program}" OUTPUT_VARIABLE dump RESULT_VARIABLE dumped)
  if(NOT dumped EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  if(NOT imports)
    message(FATAL_ERROR "no imports found in ${program}")
  endif()
  foreach(line ${imports})
    string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" base "${lower}")
    list(FIND system_dlls "${base}" known)
    if(known EQUAL -1 AND NOT EXISTS "${folder}/${dll}")
      message(FATAL_ERROR "${program} needs ${dll}, which is neither a Windows DLL nor in the zip")
    endif()
  endforeach()
endforeach()

# The folder as the Windows program sees it.
set(windows_folder "${folder}")
if(EMULATOR)
  execute_process(COMMAND winepath -w "${folder}" OUTPUT_VARIABLE windows_folder OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "winepath cannot convert ${folder}")
  endif()
endif()
set(ENV{TAMREL_DIST_FOLDER} "${windows_folder}")
execute_process(COMMAND ${EMULATOR} "${TESTS}" --gtest_filter=DistZip.*
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT ran EQUAL 0 OR NOT out MATCHES "\\[  PASSED  \\] 1 test" OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "Tamrel.exe from the unpacked zip failed its test")
endif()
