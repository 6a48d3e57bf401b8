# Refuses an include that points up the layers. Run as
#   cmake -DROOT=<source tree> "-DLAYERS=<folder>;<folder>;..." -P tools/layer_includes.cmake
# with the layers' folders from the lowest up. A layer's folder may lie inside another's (the
# script kit, scripts/kit, below the script content in scripts/): a file, and a header named by
# an include, belong to the layer of the longest folder that holds them. A file may include, by a
# path that starts with a folder, only headers of its own layer or a lower one's: a layer above it,
# or a folder that is no layer (tools, tests), is refused. Every refused include is named, one a
# line, before the script fails.
cmake_minimum_required(VERSION 3.25)

# The layer of `path` (relative to ROOT): the longest layer folder that holds it, or "" for none.
function(layer_of path out)
  set(best "")
  string(LENGTH "" best_length)
  foreach(layer IN LISTS LAYERS)
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/" AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(below)
set(refused 0)
foreach(layer IN LISTS LAYERS)
  list(APPEND below ${layer})
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${ROOT} ${file})
    layer_of("${name}" own)
    if(NOT own STREQUAL layer)
      continue() # a file of a layer inside this one's folder: checked as that layer's
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"]*)\"" found "${line}")
      set(header "${CMAKE_MATCH_1}")
      layer_of("${header}" target)
      if(target STREQUAL "" OR NOT target IN_LIST below)
        if(target STREQUAL "")
          string(REGEX MATCH "^[^/]+" target "${header}")
        endif()
        message("${name} includes ${header}: ${target} is not at or below ${layer}")
        math(EXPR refused "${refused} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "${refused} include(s) point up the layers: ${LAYERS}")
endif()
