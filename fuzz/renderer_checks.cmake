# The renderer's checks as a library, for its fuzzer and for the test that
# renders every frame of the seed corpus; included from both, defined once.
# The shortest update comes from the bench, built here without the rest of it.
include(${PROJECT_SOURCE_DIR}/harness/emulator.cmake)
if(NOT TARGET tarvesto_fuzz_renderer_checks)
  add_library(tarvesto_fuzz_renderer_checks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/renderer_checks.cpp
    ${PROJECT_SOURCE_DIR}/bench/shortest_update.cpp
  )
  target_include_directories(tarvesto_fuzz_renderer_checks PUBLIC
    ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(tarvesto_fuzz_renderer_checks PUBLIC tarvesto_core tarvesto_render
                        tarvesto_emulator)
  if(TARVESTO_FUZZ)
    target_compile_options(tarvesto_fuzz_renderer_checks PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  # Optimised in every build, as the renderer is: the checks compare every
  # cell of every frame.
  target_compile_options(tarvesto_fuzz_renderer_checks PRIVATE
    -O2 $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> $<$<CXX_COMPILER_ID:GNU>:-Wno-unknown-warning-option>)
endif()
