# What a Debian system expects beside the program: the manual page and the
# changelog compressed (gzip -n, so that equal sources give equal files),
# the copyright file, and `cpack -G DEB` for a package whose dependencies
# dpkg-shlibdeps reads off the binary. `make install` and `make deb` install
# the same files.
include(GNUInstallDirs)

# The changelog's newest entry names the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^tarvesto \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${newest_entry}'; "
                      "add an entry for version ${PROJECT_VERSION}")
endif()

# tarvesto_gzip(<source> <output>): <output> in the build folder, gzip -9n of <source>.
function(tarvesto_gzip source output)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${output}
    COMMAND sh -c "gzip -9n -c '${source}' > '${output}'"
    DEPENDS ${source}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    VERBATIM)
endfunction()
tarvesto_gzip(${PROJECT_SOURCE_DIR}/docs/tarvesto.1 tarvesto.1.gz)
tarvesto_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz)
add_custom_target(tarvesto_compressed_docs ALL
  DEPENDS ${PROJECT_BINARY_DIR}/tarvesto.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)

install(FILES ${PROJECT_BINARY_DIR}/tarvesto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvesto)
set(CPACK_PACKAGE_CONTACT "Tarvesto maintainers <maintainers@tarvesto.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polynomial calculator for text terminals of 80x24 and up")
set(CPACK_PACKAGE_DESCRIPTION "\
Tarvesto keeps up to ten polynomials in one variable, each of degree 8 or
less, and adds, subtracts, multiplies and divides them. Coefficients are
typed in a key-by-key editor that refuses malformed input, and a division
shows its remainder as a fraction. It computes in 80-bit extended reals and
shows numbers with up to 15 significant digits. It runs full screen in a
terminal of at least 80 columns and 24 rows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
