# cmake -DLAYERS=<file> -DROOT=<source dir> -P CheckLayers.cmake
# Fails when a file of a layer includes a project header of a layer it does not build on. LAYERS sets
# CLOUDCLIMB_LAYER_FOLDERS and, for each folder, CLOUDCLIMB_ALLOWED_<folder>: the folders of the layer
# itself and of every library it links, directly or not (written by cloudclimb_check_layers).
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
include(${LAYERS})

# The layer that owns a path: the longest layer folder it lies in, or "" when none does.
function(owner_of path out)
  set(best "")
  string(LENGTH "${best}" bestLength)
  foreach(folder IN LISTS CLOUDCLIMB_LAYER_FOLDERS)
    string(FIND "${path}" "${folder}/" at)
    string(LENGTH "${folder}" length)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${folder}")
      set(bestLength ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(tops "")
foreach(folder IN LISTS CLOUDCLIMB_LAYER_FOLDERS CLOUDCLIMB_UNLAYERED_FOLDERS)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND tops "${top}")
endforeach()
list(REMOVE_DUPLICATES tops)

set(failures "")
foreach(folder IN LISTS CLOUDCLIMB_LAYER_FOLDERS)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    owner_of("${file}" owner)
    if(NOT owner STREQUAL folder)
      continue() # a layer nested in this folder checks its own files
    endif()
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" top "${included}")
      if(NOT top IN_LIST tops OR top STREQUAL included)
        continue() # not a project path
      endif()
      owner_of("${included}" target)
      if(target STREQUAL "")
        list(APPEND failures "${file} includes ${included}, which belongs to no layer")
      elseif(NOT target IN_LIST CLOUDCLIMB_ALLOWED_${folder})
        list(APPEND failures "${file} includes ${included}, but ${folder} does not build on ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layering (docs/ARCHITECTURE.md, section 1):\n  ${text}\n"
                      "A layer builds on what its library links (DEPS of cloudclimb_library).")
endif()
