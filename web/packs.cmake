# The packs the page loads beside lumora.data, each a data file and its index (emscripten's
# file packager, --separate-metadata):
#  - lumora-images-<n>x: the images of one scale (1, 2 or 4), recompressed without a change to
#    their pixels (stage_images), before the app starts; the page takes the one the device's
#    content scale asks for;
#  - lumora-fonts: the full fonts, after the first frame, over the first-load ones.
set(file_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
find_program(LUMORA_OPTIPNG optipng REQUIRED)
get_property(image_files GLOBAL PROPERTY LUMORA_IMAGE_FILES)
set(pack_outputs "")

# One pack per scale, from a folder of that scale's images.
foreach(scale 1 2 4)
  set(files "")
  foreach(f IN LISTS image_files)
    if(scale EQUAL 1 AND NOT f MATCHES "@[0-9]+x\\.png$")
      list(APPEND files ${f})
    elseif(f MATCHES "@${scale}x\\.png$")
      list(APPEND files ${f})
    endif()
  endforeach()
  set(pack ${CMAKE_BINARY_DIR}/lumora-images-${scale}x)
  set(stage ${CMAKE_BINARY_DIR}/packs/images-${scale}x)
  add_custom_command(OUTPUT ${pack}.data ${pack}.json
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/stage_images ${LUMORA_OPTIPNG} ${LUMORA_RESOURCE_DIR} ${stage}
            ${files}
    COMMAND ${Python3_EXECUTABLE} ${file_packager} ${pack}.data --preload ${stage}@/resources
            --js-output=${stage}.js --separate-metadata
    COMMAND ${CMAKE_COMMAND} -E rename ${stage}.js.metadata ${pack}.json
    DEPENDS ${files} ${CMAKE_CURRENT_SOURCE_DIR}/stage_images
    COMMENT "Images at ${scale}x for the browser"
    VERBATIM)
  list(APPEND pack_outputs ${pack}.data ${pack}.json)
endforeach()

set(pack ${CMAKE_BINARY_DIR}/lumora-fonts)
set(full_fonts "")
set(font_args "")
foreach(file lumora-regular.otf lumora-bold.otf)
  list(APPEND full_fonts ${LUMORA_RESOURCE_DIR}/fonts/${file})
  list(APPEND font_args ${LUMORA_RESOURCE_DIR}/fonts/${file}@/resources/fonts/${file})
endforeach()
add_custom_command(OUTPUT ${pack}.data ${pack}.json
  COMMAND ${Python3_EXECUTABLE} ${file_packager} ${pack}.data --preload ${font_args}
          --js-output=${CMAKE_BINARY_DIR}/packs/fonts.js --separate-metadata
  COMMAND ${CMAKE_COMMAND} -E rename ${CMAKE_BINARY_DIR}/packs/fonts.js.metadata ${pack}.json
  DEPENDS ${full_fonts}
  COMMENT "Full fonts for the browser"
  VERBATIM)
list(APPEND pack_outputs ${pack}.data ${pack}.json)

add_custom_target(lumora_web_packs ALL DEPENDS ${pack_outputs})
add_dependencies(lumora_web_packs lumora_assets)
