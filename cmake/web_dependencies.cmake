# The browser build: Debian's emscripten over the libraries scripts/web-deps builds from
# Debian's source packages into a sysroot (LUMORA_WEB_SYSROOT). The targets keep the names
# the native build finds, so the layers link the same way.
if(NOT LUMORA_WEB_SYSROOT OR NOT EXISTS "${LUMORA_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "LUMORA_WEB_SYSROOT must name the sysroot scripts/web-deps built "
                      "(it prints it): '${LUMORA_WEB_SYSROOT}'")
endif()
set(web_root ${LUMORA_WEB_SYSROOT})
function(lumora_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  string(MAKE_C_IDENTIFIER ${name} target)
  add_library(lumora_web_${target} INTERFACE)
  foreach(dir IN LISTS ARG_INCLUDES)
    target_include_directories(lumora_web_${target} SYSTEM INTERFACE ${web_root}/include/${dir})
  endforeach()
  foreach(lib IN LISTS ARG_LIBS)
    target_link_libraries(lumora_web_${target} INTERFACE ${web_root}/lib/${lib})
  endforeach()
  add_library(${name} ALIAS lumora_web_${target})
endfunction()
lumora_web_library(PkgConfig::SDL2 INCLUDES . SDL2 LIBS libSDL2.a)
lumora_web_library(PkgConfig::SDL2_TTF INCLUDES . SDL2 freetype2 harfbuzz
  LIBS libSDL2_ttf.a libharfbuzz.a libfreetype.a)
lumora_web_library(PkgConfig::LIBPNG INCLUDES . LIBS libpng16.a libz.a)
lumora_web_library(simdjson::simdjson INCLUDES . LIBS libsimdjson.a)
lumora_web_library(nlohmann_json::nlohmann_json INCLUDES .)
lumora_web_library(lumora::double_conversion INCLUDES . LIBS libdouble-conversion.a)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# libc++ 14 lacks a few C++20 library calls the code makes: one header fills them, for every
# file of the build, so no source asks which library it was built with.
add_library(lumora_web_libcxx_gaps STATIC ${PROJECT_SOURCE_DIR}/cmake/web/libcxx_gaps.cpp)
target_link_libraries(lumora_web_libcxx_gaps PRIVATE lumora::double_conversion)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/cmake/web/libcxx_gaps.h>)
link_libraries(lumora_web_libcxx_gaps)
# No exception support: the code catches none (one thrown ends the app, as natively), and
# without it no call between main() and the loop restores the stack when main() hands the
# thread back to the browser, so the engine and the app in main()'s frames stay intact.
