# cmake -DBUILD_DIR=... -DDESTDIR=... -P check_install.cmake
#
# Installs as a package build does, staged under DESTDIR with the prefix
# /usr/local and stripped, and runs the installed program.
set(prefix /usr/local)
set(staged "${DESTDIR}${prefix}")
file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix ${prefix} --strip
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(installed bin/tarvesto share/man/man1/tarvesto.1.gz share/doc/tarvesto/copyright
                  share/doc/tarvesto/changelog.gz)
  if(NOT EXISTS "${staged}/${installed}")
    message(FATAL_ERROR "not installed: ${prefix}/${installed} under ${DESTDIR}")
  endif()
endforeach()
execute_process(COMMAND "${staged}/bin/tarvesto" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^tarvesto [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "the installed tarvesto --version gave ${result}: ${version}")
endif()
file(REMOVE_RECURSE "${DESTDIR}")
