# cmake -DSOURCE_DIR=<tree> -DCOMPILE_DATABASE=<compile_commands.json>
#       [-DDATABASE_SOURCE_DIR=<tree the database was made from>] -P check_floors.cmake
#
# Holds every include of SOURCE_DIR/src to the floors, however it is spelled.
# The include roots of cmake/floors.cmake stop `#include "app/session.h"` in
# src/ops, but a quoted include is looked up beside the including file first,
# so "../app/session.h", "ops/../app/session.h" or a path through the source
# tree would still build. So every include is read here:
#
# - a quoted one names a floor that the file sees, then a file in it:
#   "<floor>/<name>", with no "." or ".." part and nothing in front;
# - an angle one is a system or library header: it names no floor and has
#   no ".." part. Only the floors that know the platform (platform_floors)
#   include more than the C++ standard library: elsewhere an angle include
#   names a standard header, with no "." or "/" in it, so that no POSIX or
#   libtinfo header (<unistd.h>, <sys/ioctl.h>, <term.h>) gets in.
#
# The floors a file sees are read off the build, not restated: they are the
# include roots (<build>/floors/<floor>) of its compile command. A header
# sees what every compiled file of its folder sees, so that a floor's header
# stays usable by whatever links the floor (src/app/main.cpp also sees the
# terminal; the headers of src/app do not). Every fault is listed, then the
# script fails.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED DATABASE_SOURCE_DIR)
  set(DATABASE_SOURCE_DIR ${SOURCE_DIR})
endif()
file(REAL_PATH ${DATABASE_SOURCE_DIR} DATABASE_SOURCE_DIR)

# The floors that know the platform: POSIX files, POSIX terminals and
# signals, libtinfo.
set(platform_floors files terminal terminfo)

file(GLOB floor_paths LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
set(floors "")
foreach(path IN LISTS floor_paths)
  if(IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    list(APPEND floors ${name})
  endif()
endforeach()

# seen_<relative path>: the floors that compiled file sees.
file(READ ${COMPILE_DATABASE} database)
string(JSON entries LENGTH "${database}")
math(EXPR last "${entries} - 1")
foreach(index RANGE ${last})
  string(JSON file GET "${database}" ${index} file)
  string(JSON command GET "${database}" ${index} command)
  file(RELATIVE_PATH relative ${DATABASE_SOURCE_DIR} ${file})
  if(NOT relative MATCHES "^src/([^/]+)/")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "-I[^ ]*/floors/[A-Za-z0-9_]+( |$)" roots "${command}")
  set(seen "")
  foreach(root IN LISTS roots)
    string(REGEX REPLACE "^.*/floors/([A-Za-z0-9_]+) ?$" "\\1" floor "${root}")
    list(APPEND seen ${floor})
  endforeach()
  set(seen_${relative} ${seen})
  # folder_<folder>: what every compiled file of the folder sees.
  if(NOT DEFINED folder_${folder})
    set(folder_${folder} ${seen})
  else()
    set(common "")
    foreach(floor IN LISTS folder_${folder})
      if(floor IN_LIST seen)
        list(APPEND common ${floor})
      endif()
    endforeach()
    set(folder_${folder} ${common})
  endif()
endforeach()

set(faults "")
# fault(<text>): one more fault; a ";" in it stays part of the text.
function(fault text)
  string(REPLACE ";" ", " text "${text}")
  set(faults ${faults} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX REPLACE "^src/([^/]+)/.*$" "\\1" folder "${source}")
  if(DEFINED seen_${source})
    set(visible ${seen_${source}})
  elseif(DEFINED folder_${folder})
    set(visible ${folder_${folder}})
  else()
    fault("${source}: no compiled file of src/${folder} in ${COMPILE_DATABASE}")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    string(STRIP "${line}" shown)
    if(line MATCHES "include[ \t]*\"([^\"]*)\"")
      set(path ${CMAKE_MATCH_1})
      string(REGEX REPLACE "/.*" "" first "${path}")
      if(path MATCHES "(^|/)\\.\\.?(/|$)" OR NOT path MATCHES "^[^/]+/.")
        fault("${source}: ${shown}: spell it \"<floor>/<file>\", with no . or .. part")
      elseif(NOT first IN_LIST visible)
        fault("${source}: ${shown}: ${first} is not a floor that src/${folder} sees (it sees ${visible})")
      elseif(NOT EXISTS ${SOURCE_DIR}/src/${path})
        fault("${source}: ${shown}: there is no src/${path}")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]*)>")
      set(path ${CMAKE_MATCH_1})
      string(REGEX REPLACE "/.*" "" first "${path}")
      if(path MATCHES "(^|/)\\.\\.(/|$)" OR (path MATCHES "/" AND first IN_LIST floors))
        fault("${source}: ${shown}: a floor's header is included in quotes, as \"<floor>/<file>\"")
      elseif(path MATCHES "[./]" AND NOT folder IN_LIST platform_floors)
        fault("${source}: ${shown}: src/${folder} knows no platform (only ${platform_floors} do)")
      endif()
    else()
      fault("${source}: ${shown}: not a quoted or angle include")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" listed)
  message("${listed}")
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} includes break the floors")
endif()
list(LENGTH sources count)
message("the includes of ${count} files of src/ keep to the floors")
