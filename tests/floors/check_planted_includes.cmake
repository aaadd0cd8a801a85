# cmake -DSOURCE_DIR=... -DCOMPILE_DATABASE=... -DCHECK=... -DWORK_DIR=... -P check_planted_includes.cmake
#
# Copies src/ into WORK_DIR, plants one include at a time at the end of a
# file of the copy and runs the floor check over it: each must fail, naming
# the file and the include. The copy unplanted must pass, so that a failure
# is the planted include's and not the copy's.

# check(<result var> <output var>): the floor check over the copy.
function(check result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}
                          -DCOMPILE_DATABASE=${COMPILE_DATABASE}
                          -DDATABASE_SOURCE_DIR=${SOURCE_DIR} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/src DESTINATION ${WORK_DIR})
check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the unplanted copy of src/ fails the check:\n${output}")
endif()

# file | include line | what the check must say about it
set(plants
  "src/ops/divide.cpp|#include \"../app/session.h\"|spell it"
  "src/ops/divide.cpp|#include \"ops/../app/session.h\"|spell it"
  "src/ops/divide.cpp|#include \"./divide.h\"|spell it"
  "src/ops/divide.cpp|#include \"divide.h\"|spell it"
  "src/ops/divide.cpp|#include \"../../src/app/session.h\"|spell it"
  "src/ops/divide.cpp|#include \"${SOURCE_DIR}/src/app/session.h\"|spell it"
  "src/ops/divide.cpp|#include \"src/app/session.h\"|src is not a floor that src/ops sees"
  "src/ops/divide.cpp|#include \"app/session.h\"|app is not a floor that src/ops sees"
  "src/ops/divide.cpp|#include \"entry/replace_command.h\"|entry is not a floor that src/ops sees"
  "src/ops/divide.cpp|#include \"terminal/terminal.h\"|terminal is not a floor that src/ops sees"
  "src/ops/divide.h|#include \"entry/entry_line.h\"|entry is not a floor that src/ops sees"
  "src/console/screen.h|#include \"poly/table.h\"|poly is not a floor that src/console sees"
  "src/app/session.h|#include \"terminal/terminal.h\"|terminal is not a floor that src/app sees"
  "src/terminfo/terminal_capabilities.h|#include \"render/renderer.h\"|render is not a floor that src/terminfo sees"
  "src/input/key_input.cpp|#include \"terminfo/terminfo_entry.h\"|terminfo is not a floor that src/input sees"
  "src/render/grid.h|#include \"terminal/terminal.h\"|terminal is not a floor that src/render sees"
  "src/render/renderer.cpp|#include <unistd.h>|src/render knows no platform"
  "src/render/terminal_size.h|#include <sys/ioctl.h>|src/render knows no platform"
  "src/input/key_decoding.cpp|#include <term.h>|src/input knows no platform"
  "src/console/screen.cpp|#include <termios.h>|src/console knows no platform"
  "src/ops/divide.cpp|#include <app/session.h>|a floor's header is included in quotes"
  "src/ops/divide.cpp|#include <../app/session.h>|a floor's header is included in quotes"
  "src/ops/divide.cpp|#include \"poly/no_such_file.h\"|there is no src/poly/no_such_file.h"
  "src/ops/divide.cpp|#include SESSION_HEADER|not a quoted or angle include")

set(missed "")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  file(READ ${WORK_DIR}/${file} original)
  file(APPEND ${WORK_DIR}/${file} "${line}\n")
  check(result output)
  file(WRITE ${WORK_DIR}/${file} "${original}")
  string(FIND "${output}" "${file}: ${line}: ${expected}" found)
  if(result EQUAL 0 OR found EQUAL -1)
    list(APPEND missed "${file}: ${line} (check gave ${result}):\n${output}")
  endif()
endforeach()
if(missed)
  list(JOIN missed "\n" listed)
  message(FATAL_ERROR "the floor check let these through:\n${listed}")
endif()
list(LENGTH plants count)
message("the floor check failed on each of ${count} planted includes")
