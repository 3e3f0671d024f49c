cmake_minimum_required(VERSION 3.20)
# Runs PROGRAM (through EMULATOR, when set) as one case file says and checks
# the result. Case lines:
#   args: ARGUMENTS      the command line after the program, split as a shell would
#   exit: N              the exit code
#   line: TEXT           a whole line of standard output; these lines must
#                        appear in this order (other lines may come between)
# Run with the working directory where the case's scripts are.
if(NOT PROGRAM OR NOT CASE)
  message(FATAL_ERROR "run_case.cmake needs -DPROGRAM=... -DCASE=...")
endif()

file(STRINGS "${CASE}" entries ENCODING UTF-8)
set(args "")
set(expected_exit "")
set(expected_lines "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(entry MATCHES "^exit: ([0-9]+)$")
    set(expected_exit "${CMAKE_MATCH_1}")
  elseif(entry MATCHES "^line: (.*)$")
    list(APPEND expected_lines "${CMAKE_MATCH_1}")
  elseif(NOT entry STREQUAL "")
    message(FATAL_ERROR "${CASE}: cannot read \"${entry}\"")
  endif()
endforeach()

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${args}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE code TIMEOUT 45)

string(REPLACE "\r" "" output "${output}")
string(REPLACE ";" "\\;" escaped "${output}")
string(REPLACE "\n" ";" lines "${escaped}")

set(failures "")
if(NOT expected_exit STREQUAL "" AND NOT code STREQUAL expected_exit)
  string(APPEND failures "exit code ${code}, expected ${expected_exit}\n")
endif()
set(position 0)
list(LENGTH lines count)
foreach(expected IN LISTS expected_lines)
  set(found FALSE)
  while(position LESS count)
    list(GET lines ${position} actual)
    math(EXPR position "${position} + 1")
    if(actual STREQUAL expected)
      set(found TRUE)
      break()
    endif()
  endwhile()
  if(NOT found)
    string(APPEND failures "missing (in this order): ${expected}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}--- standard output ---\n${output}--- standard error ---\n${errors}")
endif()
