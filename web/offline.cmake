# What lets a phone install the page and start it without a network: the web app manifest, its
# icons (rendered from web/icon.svg with the rasteriser the images use) and the service worker,
# which keeps the files of this build that the device loads under the build's hash.
set(web_icon ${CMAKE_CURRENT_SOURCE_DIR}/icon.svg)
set(icon_files "")
foreach(size 192 512)
  set(png ${CMAKE_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${LUMORA_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${web_icon}
    DEPENDS ${web_icon} COMMENT "Web app icon ${size}x${size}" VERBATIM)
  list(APPEND icon_files ${png})
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/lumora.webmanifest ${CMAKE_BINARY_DIR}/lumora.webmanifest COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/lumora_offline.js ${CMAKE_BINARY_DIR}/lumora_offline.js COPYONLY)
add_custom_target(lumora_web_icons ALL DEPENDS ${icon_files})

# Runs on every build, after everything else of the page: sw.js is rewritten only when a file
# of the build changed, so an unchanged build keeps its service worker (and its cache).
add_custom_target(lumora_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}
    -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/sw.js -P ${CMAKE_CURRENT_SOURCE_DIR}/write_sw.cmake
  COMMENT "Service worker for this build" VERBATIM)
add_dependencies(lumora_service_worker lumora lumora_web_icons lumora_web_packs)
