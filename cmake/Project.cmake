# Shared build settings: warnings, sanitizers and the helpers every layer uses.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

add_library(cloudclimb_options INTERFACE)
# No fused multiply-add, so that a seeded run gives the same numbers with every compiler.
target_compile_options(cloudclimb_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -ffp-contract=off)
if(CLOUDCLIMB_WERROR)
  target_compile_options(cloudclimb_options INTERFACE -Werror)
endif()
if(CLOUDCLIMB_SANITIZE)
  target_compile_options(cloudclimb_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=undefined)
  target_link_options(cloudclimb_options INTERFACE -fsanitize=address,undefined)
endif()
if(CLOUDCLIMB_FUZZ)
  target_compile_options(cloudclimb_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(cloudclimb_options INTERFACE -fsanitize=address,undefined)
endif()

# cloudclimb_library(<name> SOURCES ... DEPS ...): one static library per folder.
function(cloudclimb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC cloudclimb_options ${ARG_DEPS})
  foreach(dep IN LISTS ARG_SYSTEM_DEPS)
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES CLOUDCLIMB_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY CLOUDCLIMB_LAYERS ${name})
endfunction()

# The layering check: a file of a library's folder may include the headers of that folder and of the
# folders of the libraries it links (directly or through others), nothing else of the project. Called
# once every library is declared, with the top folders that hold no layer (the executables, tests and
# benchmarks: their files are not checked and no layer may include them); the check runs in every build.
function(cloudclimb_check_layers)
  get_property(layers GLOBAL PROPERTY CLOUDCLIMB_LAYERS)
  set(text "")
  set(folders "")
  foreach(layer IN LISTS layers)
    get_target_property(folder ${layer} CLOUDCLIMB_FOLDER)
    string(REGEX REPLACE "/.*" "" top "${folder}")
    if(top IN_LIST ARGN)
      continue()
    endif()
    list(APPEND folders "${folder}")
    set(allowed "")
    set(queue ${layer})
    set(seen "")
    while(queue)
      list(POP_FRONT queue current)
      if(current IN_LIST seen OR NOT current IN_LIST layers)
        continue()
      endif()
      list(APPEND seen ${current})
      get_target_property(currentFolder ${current} CLOUDCLIMB_FOLDER)
      list(APPEND allowed "${currentFolder}")
      get_target_property(links ${current} LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endwhile()
    string(APPEND text "set(CLOUDCLIMB_ALLOWED_${folder} ${allowed})\n")
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/layers.cmake)
  file(WRITE ${file} "set(CLOUDCLIMB_LAYER_FOLDERS ${folders})\nset(CLOUDCLIMB_UNLAYERED_FOLDERS ${ARGN})\n${text}")
  add_custom_target(check_layers ALL
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${file} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking includes against the layers"
    VERBATIM)
endfunction()

# cloudclimb_test(<name> SOURCES ... DEPS ...): one GoogleTest executable per layer.
function(cloudclimb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cloudclimb_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${labels}"
                                  ENVIRONMENT "CLOUDCLIMB_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data")
endfunction()
