# The fuzzer's checks as a library, for the fuzzer and for the tests that
# replay its corpus; included from both, defined once.
if(NOT TARGET tarvesto_fuzz_checks)
  add_library(tarvesto_fuzz_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/checked_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_follower.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogue_reading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_screen_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_numbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_polynomial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_bounds_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_snapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/value_checks.cpp
  )
  target_include_directories(tarvesto_fuzz_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tarvesto_fuzz_checks PUBLIC tarvesto_core)
  # The checks are no part of what is fuzzed: their branches must not count
  # as coverage.
  if(TARVESTO_FUZZ)
    target_compile_options(tarvesto_fuzz_checks PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endif()

# The checks of the key decoding, with the key lists of real terminal types
# read from this machine's terminfo database.
if(NOT TARGET tarvesto_fuzz_decoding_checks)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FUZZ_TERMINFO REQUIRED IMPORTED_TARGET tinfo)
  add_library(tarvesto_fuzz_decoding_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/decoding_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_key_lists.cpp
  )
  target_include_directories(tarvesto_fuzz_decoding_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tarvesto_fuzz_decoding_checks PUBLIC tarvesto_input
                        PRIVATE PkgConfig::FUZZ_TERMINFO)
  if(TARVESTO_FUZZ)
    target_compile_options(tarvesto_fuzz_decoding_checks PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endif()

# The checks of the table file's text format.
if(NOT TARGET tarvesto_fuzz_table_text_checks)
  add_library(tarvesto_fuzz_table_text_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/saved_text_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_text_checks.cpp
  )
  target_include_directories(tarvesto_fuzz_table_text_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tarvesto_fuzz_table_text_checks PUBLIC tarvesto_poly)
  if(TARVESTO_FUZZ)
    target_compile_options(tarvesto_fuzz_table_text_checks PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endif()
