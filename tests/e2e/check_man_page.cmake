# cmake -DMAN=... -DPAGE=... -P check_man_page.cmake
set(ENV{MANWIDTH} 80)
execute_process(COMMAND "${MAN}" --warnings -l "${PAGE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man ${PAGE} gave ${result}:\n${warnings}")
endif()
foreach(section "SYNOPSIS" "KEYS" "EXIT STATUS")
  if(NOT page MATCHES "${section}")
    message(FATAL_ERROR "the manual page has no ${section}")
  endif()
endforeach()
