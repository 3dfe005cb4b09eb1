# The layers, enforced by the compiler: every layer compiles against an include tree of its
# own (build/layers/<layer>/) that holds only itself and the layers below it, as links into
# src/. An include that reaches up does not resolve, however it is spelt (a .inc file, a
# macro). What each layer sees, as the table in ARCHITECTURE.md says; "platform/http" names
# one part of a layer (the feed talks to the network and to nothing else of the engine; the
# loop's IoSource is what its client is pumped through).
set(LUMORA_VIEW_log log)
set(LUMORA_VIEW_disk disk)
set(LUMORA_VIEW_core core log disk)
set(LUMORA_VIEW_platform platform log disk)
set(LUMORA_VIEW_feed feed core log disk platform/http platform/loop/io_source.h)
set(LUMORA_VIEW_screens screens feed core platform log disk)
set(LUMORA_VIEW_app app screens feed core platform log disk)

# What each folder of tests/ stands on, and what it may use beyond its layer: the feed's tests
# turn the engine's loop, the asset tests hold the theme's ball colours to the pictures.
set(LUMORA_TEST_LAYER_core core)
set(LUMORA_TEST_LAYER_assets core)
set(LUMORA_TEST_LAYER_platform platform)
set(LUMORA_TEST_LAYER_widgets platform)
set(LUMORA_TEST_LAYER_feed feed)
set(LUMORA_TEST_LAYER_screens screens)
set(LUMORA_TEST_LAYER_app app)
set(LUMORA_TEST_LAYER_e2e app)
set(LUMORA_TEST_EXTRA_feed platform)
set(LUMORA_TEST_EXTRA_assets screens/common)

# Links `entries` (folders or files, relative to `from`) into the directory `tree`.
function(lumora_link_tree tree from)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(entry IN LISTS ARGN)
    # A part of a folder that is linked whole comes with it.
    set(covered FALSE)
    foreach(other IN LISTS ARGN)
      string(FIND "${entry}" "${other}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    get_filename_component(parent ${tree}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${from}/${entry} ${tree}/${entry} SYMBOLIC)
  endforeach()
endfunction()

# The include roots of a view: its tree of src/ and the generated headers of the layers in it.
function(lumora_view_roots out name)
  set(tree ${CMAKE_BINARY_DIR}/layers/${name})
  lumora_link_tree(${tree} ${PROJECT_SOURCE_DIR}/src ${ARGN})
  set(roots ${tree})
  foreach(entry IN LISTS ARGN)
    if(IS_DIRECTORY ${CMAKE_BINARY_DIR}/generated/${entry})
      list(APPEND roots ${CMAKE_BINARY_DIR}/generated/${entry})
    endif()
  endforeach()
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# One library per layer, made from every .cpp below its folder, so adding a file needs no edit
# here. The layer compiles against its own view only; what links it from outside the layers
# (tests, tools, benchmarks) sees its view as well. Another layer linking it does not: each
# layer has its own.
function(lumora_area name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  lumora_view_roots(roots ${dir} ${LUMORA_VIEW_${dir}})
  set(outside "$<NOT:$<BOOL:$<TARGET_PROPERTY:LUMORA_LAYER>>>")
  if(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES LUMORA_LAYER ${dir})
    target_include_directories(${name} PRIVATE ${roots} INTERFACE "$<${outside}:${roots}>")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE lumora_warnings)
    add_dependencies(${name} lumora_layers)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "$<${outside}:${roots}>")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per folder of tests/. It sees the layers it links and, of tests/,
# the folders of the layers in its view and tests/support.
function(lumora_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  get_filename_component(dir ${dir} ABSOLUTE)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REGEX REPLACE "/.*" "" folder ${folder})
  set(layer ${LUMORA_TEST_LAYER_${folder}})
  set(view ${LUMORA_VIEW_${layer}} ${LUMORA_TEST_EXTRA_${folder}})
  set(test_folders support ${folder})
  foreach(other core assets platform widgets feed screens app e2e)
    list(FIND view ${LUMORA_TEST_LAYER_${other}} seen)
    if(NOT seen EQUAL -1)
      list(APPEND test_folders ${other})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES test_folders)
  lumora_link_tree(${CMAKE_BINARY_DIR}/layers/tests_${name} ${PROJECT_SOURCE_DIR}/tests
    ${test_folders})
  lumora_view_roots(roots ${name}_src ${view})
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/layers/tests_${name} ${roots})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main lumora_warnings)
  target_compile_definitions(${name} PRIVATE
    LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LUMORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    LUMORA_RESOURCE_DIR="${LUMORA_RESOURCE_DIR}"
    LUMORA_FIRST_FONT_DIR="${LUMORA_FIRST_FONT_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
