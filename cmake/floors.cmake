# tarvesto_floor(<folder> SOURCES <files>... [BELOW <floors>...])
#
# One static library per folder of src/, named tarvesto_<folder>. A floor
# sees its own headers and those of the floors it links, and nothing above:
# its include root is a folder of the build that holds one link, <folder>,
# to the source folder. So `#include "app/session.h"` from src/ops finds no
# file and the build stops, instead of a dependency growing upward unseen.
# A quoted include is also looked up beside the file that includes it,
# which no include root can stop ("../app/session.h" from src/ops would
# build): cmake/check_floors.cmake, the test floors_hold_for_every_include,
# holds every spelling of an include to the floors that a file sees.
function(tarvesto_floor folder)
  cmake_parse_arguments(FLOOR "" "" "SOURCES;BELOW" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/floors/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  add_library(tarvesto_${folder} STATIC ${FLOOR_SOURCES})
  target_include_directories(tarvesto_${folder} PUBLIC ${root})
  target_link_libraries(tarvesto_${folder} PUBLIC ${FLOOR_BELOW})
endfunction()
