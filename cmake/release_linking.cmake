# The optimised program carries its C++ runtime (libstdc++ and libgcc)
# inside it and links the C library and libtinfo dynamically. Mapping and
# relocating the shared libstdc++ at every start, and libgcc_s probing the
# processor as it loads, cost more than the program's own start-up: on
# the machine of docs/performance.md, `tarvesto --version` took 3.54 ms
# with them shared and 2.48 ms with them linked in, against 2.27 ms for
# /bin/true; spawn to the first full frame was 2.24x /bin/true's run
# shared and 1.74x linked in, and the peak resident size 4.54 MiB against
# 3.55 MiB. The price: a fix to libstdc++ reaches the program when it is
# built again, not with the library's own update. libtinfo stays shared:
# it reads terminfo files, which the user's environment may name, and its
# fixes should reach the program at once. Debug and sanitizer builds keep
# the shared libraries either way.
option(TARVESTO_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into the optimised program" ON)
# The bench build also links libtinfo in, to show what that would add.
option(TARVESTO_STATIC_TINFO "Link libtinfo into the optimised program too" OFF)

set(release "$<CONFIG:Release>")
if(TARVESTO_STATIC_CXX_RUNTIME)
  target_link_options(tarvesto PRIVATE
    "$<${release}:-static-libstdc++;-static-libgcc;-Wl,--as-needed>")
endif()
if(TARVESTO_STATIC_TINFO)
  find_library(TARVESTO_TINFO_ARCHIVE libtinfo.a REQUIRED)
  # Ahead of the shared libtinfo that the terminfo floor names, so it
  # resolves its symbols; --as-needed then drops the shared one.
  target_link_libraries(tarvesto PRIVATE "$<${release}:${TARVESTO_TINFO_ARCHIVE}>")
  target_link_options(tarvesto PRIVATE "$<${release}:-Wl,--as-needed>")
endif()
