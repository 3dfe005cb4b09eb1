# The layers are enforced by the build: tools/check_layers reads every include of
# src/, tests/ and tools/ and fails on one that reaches a layer it may not see
# (the table is in ARCHITECTURE.md). It runs before any layer compiles, and again
# only when a source changes.
file(GLOB_RECURSE lumora_layered_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.in
  ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
  ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/tools/*.cpp)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.stamp
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/check_layers ${lumora_layered_files}
  COMMENT "Checking the includes against the layers"
  VERBATIM)
add_custom_target(lumora_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.stamp)
