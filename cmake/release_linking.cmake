# The release program carries its C++ runtime and ncurses inside it and
# links only the C library dynamically. Mapping and relocating libstdc++,
# libncursesw and libtinfo at every start costs more page faults than the
# program's own start-up needs: on the machine of docs/performance.md,
# `tarvesto --version` took 3.2 ms with them shared and 1.9 ms with them
# linked in, against 1.6 ms for /bin/true. Debug builds (the tests, the
# sanitizers) keep the shared libraries.
option(TARVESTO_STATIC_RUNTIME "Link libstdc++, libgcc and ncurses into the release program" ON)

if(TARVESTO_STATIC_RUNTIME)
  find_library(TARVESTO_NCURSESW_ARCHIVE libncursesw.a)
  find_library(TARVESTO_TINFO_ARCHIVE libtinfo.a)
  set(release "$<CONFIG:Release>")
  if(TARVESTO_NCURSESW_ARCHIVE AND TARVESTO_TINFO_ARCHIVE)
    # Ahead of the shared ncurses that the terminal floor names, so they
    # resolve its symbols; --as-needed then drops the shared ones.
    target_link_libraries(tarvesto PRIVATE
      "$<${release}:${TARVESTO_NCURSESW_ARCHIVE};${TARVESTO_TINFO_ARCHIVE}>")
  endif()
  target_link_options(tarvesto PRIVATE
    "$<${release}:-static-libstdc++;-static-libgcc;-Wl,--as-needed>")
endif()
