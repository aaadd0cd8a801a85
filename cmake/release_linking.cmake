# With TARVESTO_STATIC_RUNTIME, an optimised program carries its C++
# runtime and libtinfo inside it and links only the C library dynamically.
# Mapping and relocating libstdc++ and libtinfo at every start
# costs more page faults than the program's own start-up needs: on the
# machine of docs/performance.md, `tarvesto --version` took 3.2 ms with them
# shared and 1.6 ms with them linked in, against 1.1 to 1.6 ms for
# /bin/true. The bench preset turns it on. It is off by default, and so in
# the release build and the Debian package, which link the system's
# libraries as Debian expects (their security updates then reach the
# program). Debug builds keep the shared libraries either way.
option(TARVESTO_STATIC_RUNTIME "Link libstdc++, libgcc and libtinfo into the optimised program" OFF)

if(TARVESTO_STATIC_RUNTIME)
  find_library(TARVESTO_TINFO_ARCHIVE libtinfo.a)
  set(release "$<CONFIG:Release>")
  if(TARVESTO_TINFO_ARCHIVE)
    # Ahead of the shared libtinfo that the terminal floor names, so it
    # resolves its symbols; --as-needed then drops the shared one.
    target_link_libraries(tarvesto PRIVATE "$<${release}:${TARVESTO_TINFO_ARCHIVE}>")
  endif()
  target_link_options(tarvesto PRIVATE
    "$<${release}:-static-libstdc++;-static-libgcc;-Wl,--as-needed>")
endif()
