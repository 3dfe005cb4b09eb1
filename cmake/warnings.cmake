# Every target of ours links lumora_warnings; third-party headers come in as
# SYSTEM includes and stay out of it.
add_library(lumora_warnings INTERFACE)
target_compile_options(lumora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(LUMORA_WARNINGS_AS_ERRORS)
  target_compile_options(lumora_warnings INTERFACE -Werror)
endif()
# GCC 12 reports impossible overlaps in libstdc++'s inlined string concatenation
# at -O2 and above (a known false positive of that release, mended in GCC 13): it
# fires inside libstdc++'s own code, which we cannot mend, so -Wrestrict is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lumora_warnings INTERFACE -Wno-restrict)
endif()
