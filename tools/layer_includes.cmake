# Refuses an include that points up the layers. Run as
#   cmake -DROOT=<source tree> "-DLAYERS=<folder>;<folder>;..." -P tools/layer_includes.cmake
# with the layers' folders from the lowest up. A file under a layer's folder may include, by a
# path that starts with a folder, only headers under its own layer's folder or a lower one's: a
# folder above it, or one that is no layer (tools, tests), is refused. Every refused include is
# named, one a line, before the script fails.
cmake_minimum_required(VERSION 3.25)

set(below)
set(refused 0)
foreach(layer IN LISTS LAYERS)
  list(APPEND below ${layer})
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${ROOT} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"(([^\"/]+)/[^\"]*)\"" found "${line}")
      if(NOT CMAKE_MATCH_2 IN_LIST below)
        message("${name} includes ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2} is not at or below ${layer}")
        math(EXPR refused "${refused} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "${refused} include(s) point up the layers: ${LAYERS}")
endif()
