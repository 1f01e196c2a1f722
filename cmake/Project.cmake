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
