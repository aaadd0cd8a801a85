# The emulator (libvterm reading a program's output) as a library of its
# own: the harness drives programs through it, and the renderer's checks,
# whose fuzzer is built without the harness, apply updates in it. Included
# from both, defined once. Optimised in every build, as the renderer's checks
# are: they read every cell of every frame through it.
if(NOT TARGET tarvesto_emulator)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EMULATOR_VTERM REQUIRED IMPORTED_TARGET vterm)
  add_library(tarvesto_emulator STATIC ${CMAKE_CURRENT_LIST_DIR}/emulator.cpp)
  target_include_directories(tarvesto_emulator PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tarvesto_emulator PUBLIC tarvesto_console PRIVATE PkgConfig::EMULATOR_VTERM)
  target_compile_options(tarvesto_emulator PRIVATE -O2)
  if(TARVESTO_FUZZ)
    target_compile_options(tarvesto_emulator PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endif()
