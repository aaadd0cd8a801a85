# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DVERSION=... -P check_package.cmake
#
# Builds the package into WORK_DIR/build, then checks it from WORK_DIR/root,
# where it is unpacked: its files, its control fields, lintian's verdict, a
# stripped program that runs, and a manual page that renders.

foreach(tool dpkg-deb dpkg-shlibdeps lintian man readelf)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("cannot check the package: ${tool} is not installed")
    return()
  endif()
endforeach()

# run(<what> <command>...): runs the command in WORK_DIR and stops on failure;
# its standard output is left in `output`.
function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

set(build ${WORK_DIR}/build)
set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${WORK_DIR})
file(REMOVE_RECURSE ${root})
file(GLOB old_packages ${build}/*.deb)
if(old_packages)
  file(REMOVE ${old_packages})
endif()

run("configuring the release build" ${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset release -B ${build})
run("building it" ${CMAKE_COMMAND} --build ${build} --parallel 4)
run("packaging it" ${CMAKE_COMMAND} -E chdir ${build} cpack -G DEB)
file(GLOB package ${build}/tarvesto_${VERSION}_*.deb)
list(LENGTH package count)
if(NOT (count EQUAL 1))
  message(FATAL_ERROR "expected one tarvesto_${VERSION}_*.deb, found: ${package}")
endif()

# What is shipped, and nothing else.
run("listing the package" dpkg-deb -c ${package})
string(REGEX MATCHALL "\\./usr/[^ \n]*[^/\n]\n" files "${output}")
string(REPLACE "\n" "" files "${files}")
list(SORT files)
list(JOIN files " " files)
set(expected_files "./usr/bin/tarvesto ./usr/share/doc/tarvesto/changelog.gz \
./usr/share/doc/tarvesto/copyright ./usr/share/man/man1/tarvesto.1.gz")
if(NOT files STREQUAL expected_files)
  message(FATAL_ERROR "the package holds ${files}")
endif()

# Control fields: the name and version, and dependencies read off the binary.
run("reading the control fields" dpkg-deb -f ${package} Package Version Depends)
message("${output}")
if(NOT (output MATCHES "Package: tarvesto\n"))
  message(FATAL_ERROR "wrong package name")
endif()
if(NOT (output MATCHES "Version: ${VERSION}\n"))
  message(FATAL_ERROR "wrong version")
endif()
foreach(library libc6 libtinfo6)
  if(NOT (output MATCHES "Depends:.* ${library} \\(>= [0-9.]+\\)"))
    message(FATAL_ERROR "no dependency on ${library}")
  endif()
endforeach()
# The C++ runtime is linked into the program (cmake/release_linking.cmake).
if(output MATCHES "libstdc|libgcc")
  message(FATAL_ERROR "the package depends on the shared C++ runtime")
endif()
# The program reads terminfo and draws by itself: no curses library.
if(output MATCHES "libncurses")
  message(FATAL_ERROR "the package depends on ncurses")
endif()

# The description names the least terminal that works.
run("reading the description" dpkg-deb -f ${package} Description)
if(NOT (output MATCHES "80x24") OR output MATCHES "80x25")
  message(FATAL_ERROR "the description does not name the least size that works, 80x24:\n${output}")
endif()

# lintian: no error and no warning.
execute_process(COMMAND lintian --fail-on error,warning ${package}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("lintian (${result}):\n${out}")
if(NOT (result EQUAL 0))
  message(FATAL_ERROR "lintian found errors or warnings:\n${out}\n${err}")
endif()

# The program as unpacked: stripped, and it runs.
run("unpacking the package" dpkg-deb -x ${package} ${root})
set(program ${root}/usr/bin/tarvesto)
run("reading the program's sections" readelf -S ${program})
if(output MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "the program is not stripped")
endif()
run("tarvesto --version" ${program} --version)
if(NOT (output STREQUAL "tarvesto ${VERSION}\n"))
  message(FATAL_ERROR "tarvesto --version printed: ${output}")
endif()
run("tarvesto --help" ${program} --help)
if(NOT (output MATCHES "^Usage: tarvesto "))
  message(FATAL_ERROR "tarvesto --help printed: ${output}")
endif()
execute_process(COMMAND ${program} INPUT_FILE /dev/null RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT (result EQUAL 1 AND err MATCHES "must be a terminal"))
  message(FATAL_ERROR "tarvesto without a terminal gave ${result}: ${err}")
endif()

# The manual page and the changelog as shipped.
set(ENV{MANWIDTH} 80)
execute_process(COMMAND man --warnings -l ${root}/usr/share/man/man1/tarvesto.1.gz
                RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT (result EQUAL 0 AND warnings STREQUAL "" AND page MATCHES "SYNOPSIS"))
  message(FATAL_ERROR "the packaged manual page gave ${result}:\n${warnings}")
endif()
# The copyright file: machine-readable, the MIT licence, in the words of
# the LICENSE file at the top of the sources.
file(READ ${root}/usr/share/doc/tarvesto/copyright copyright)
file(READ ${SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_at)
string(SUBSTRING "${licence}" ${terms_at} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
# In the copyright file every line is indented by a blank, a blank line is " .".
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
string(APPEND licence_text "\n")
if(NOT (copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        AND copyright MATCHES "\nCopyright: 2026 the Tarvesto authors\nLicense: MIT\n"
        AND copyright MATCHES "\nLicense: MIT\n Permission"))
  message(FATAL_ERROR "the copyright file is not a machine-readable one for MIT:\n${copyright}")
endif()
string(FIND "${copyright}" "${licence_text}" licence_at)
if(licence_at EQUAL -1)
  message(FATAL_ERROR "the copyright file's licence is not the text of LICENSE:\n${licence_text}")
endif()

run("reading the changelog" gzip -dc ${root}/usr/share/doc/tarvesto/changelog.gz)
if(NOT (output MATCHES "^tarvesto \\(${VERSION}\\) "))
  message(FATAL_ERROR "the changelog starts: ${output}")
endif()
file(REMOVE_RECURSE ${root})
