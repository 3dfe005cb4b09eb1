# Fills ${LUMORA_RESOURCE_DIR}: every image of assets/manifest.json rasterised
# from its SVG source at 1x, 2x and 4x, the bundled fonts and their licence,
# and the seed data files. One custom command per image, so an edited SVG
# re-renders only that image.

find_program(LUMORA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(LUMORA_FC_CACHE fc-cache REQUIRED)

set(asset_dir ${CMAKE_CURRENT_SOURCE_DIR})
set(font_dir ${asset_dir}/fonts)
set(fonts ${font_dir}/lumora-regular.otf ${font_dir}/lumora-bold.otf)

# Text inside images: rsvg-convert sees the bundled fonts and nothing else.
set(LUMORA_FONT_DIR ${font_dir})
set(LUMORA_FONT_CACHE ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-cache)
set(fontconfig_file ${CMAKE_CURRENT_BINARY_DIR}/fonts.conf)
configure_file(${font_dir}/fonts.conf.in ${fontconfig_file} @ONLY)
set(with_fonts ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${fontconfig_file})

# Build the font cache once, before the rasterisers run side by side.
set(font_cache_stamp ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-cache.stamp)
add_custom_command(
  OUTPUT ${font_cache_stamp}
  COMMAND ${with_fonts} ${LUMORA_FC_CACHE} -f
  COMMAND ${CMAKE_COMMAND} -E touch ${font_cache_stamp}
  DEPENDS ${fonts} ${fontconfig_file}
  COMMENT "Font cache for the bundled fonts"
  VERBATIM)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset_dir}/manifest.json)
file(READ ${asset_dir}/manifest.json manifest)
string(JSON image_count LENGTH "${manifest}" images)
string(JSON scale_count LENGTH "${manifest}" scales)
math(EXPR last_image "${image_count} - 1")
math(EXPR last_scale "${scale_count} - 1")

set(image_outputs "")
foreach(i RANGE ${last_image})
  string(JSON name GET "${manifest}" images ${i} name)
  string(JSON width GET "${manifest}" images ${i} width)
  string(JSON height GET "${manifest}" images ${i} height)
  string(JSON source GET "${manifest}" images ${i} source)
  string(REGEX REPLACE "\\.png$" "" stem "${name}")
  get_filename_component(out_dir ${LUMORA_RESOURCE_DIR}/${name} DIRECTORY)

  set(outputs "")
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir})
  foreach(s RANGE ${last_scale})
    string(JSON scale GET "${manifest}" scales ${s})
    if(scale EQUAL 1)
      set(out ${LUMORA_RESOURCE_DIR}/${name})
    else()
      set(out ${LUMORA_RESOURCE_DIR}/${stem}@${scale}x.png)
    endif()
    math(EXPR w "${width} * ${scale}")
    math(EXPR h "${height} * ${scale}")
    list(APPEND outputs ${out})
    list(APPEND commands COMMAND ${with_fonts} ${LUMORA_RSVG_CONVERT}
         --width=${w} --height=${h} --format=png --output=${out} ${asset_dir}/${source})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    ${commands}
    DEPENDS ${asset_dir}/${source} ${font_cache_stamp} ${fonts}
    COMMENT "Rasterising ${name}"
    VERBATIM)
  list(APPEND image_outputs ${outputs})
endforeach()

# The fonts, which the app registers as "Droid Sans" and "Droid Sans Bold".
set(font_outputs "")
foreach(file lumora-regular.otf lumora-bold.otf LICENSE)
  set(out ${LUMORA_RESOURCE_DIR}/fonts/${file})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_dir}/${file} ${out}
    DEPENDS ${font_dir}/${file}
    VERBATIM)
  list(APPEND font_outputs ${out})
endforeach()

add_custom_target(lumora_images DEPENDS ${image_outputs} ${font_outputs})
# The browser build packs the images by scale (web/packs.cmake).
set_property(GLOBAL PROPERTY LUMORA_IMAGE_FILES ${image_outputs})
add_dependencies(lumora_assets lumora_images)

# Every image on one sheet for review: cmake --build --preset dev --target contact_sheet
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND ${with_fonts} ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/contact_sheet
          --manifest ${asset_dir}/manifest.json --resources ${LUMORA_RESOURCE_DIR}
          --out ${CMAKE_BINARY_DIR}/contact_sheet.png --rsvg ${LUMORA_RSVG_CONVERT}
  DEPENDS ${image_outputs} ${PROJECT_SOURCE_DIR}/tools/contact_sheet ${font_cache_stamp}
  COMMENT "Contact sheet of every image"
  VERBATIM)
add_custom_target(contact_sheet DEPENDS ${CMAKE_BINARY_DIR}/contact_sheet.png)

# The seed data files, made from the draw history. The lists stop a month
# before the end of the history, so the results server's first answers
# visibly bring newer draws.
set(LUMORA_SEED_UNTIL "2026-01-31" CACHE STRING "Last draw date in the seed data files")
# Which files there are comes from the game catalogue (make_data reads it), so the command
# stands for all of them through a stamp.
set(seed_stamp ${CMAKE_CURRENT_BINARY_DIR}/seed_data.stamp)
file(GLOB history_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/history/*.csv)
add_custom_command(
  OUTPUT ${seed_stamp}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_data
          --games ${LUMORA_GAMES_TABLE}
          --history ${PROJECT_SOURCE_DIR}/data/history --out ${LUMORA_RESOURCE_DIR}
          --seed --until ${LUMORA_SEED_UNTIL}
  COMMAND ${CMAKE_COMMAND} -E touch ${seed_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_data ${history_files} ${LUMORA_GAMES_TABLE}
  COMMENT "Seed data files from the draw history"
  VERBATIM)
add_custom_target(lumora_seed_data DEPENDS ${seed_stamp})
add_dependencies(lumora_seed_data lumora_games_table)
add_dependencies(lumora_assets lumora_seed_data)

# The browser build's first-load fonts: the bundled fonts cut down to every character of the
# app's sources (its own texts and the game catalogue), the catalogue as the build writes it
# out and the seed data files, plus printable ASCII. The page loads the full fonts after the
# first frame. Natively they only stand in the tests that hold them to the full fonts.
file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(first_fonts ${LUMORA_FIRST_FONT_DIR}/lumora-regular.otf ${LUMORA_FIRST_FONT_DIR}/lumora-bold.otf)
add_custom_command(
  OUTPUT ${first_fonts}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make_fonts --first-screens --out ${LUMORA_FIRST_FONT_DIR}
          --texts ${PROJECT_SOURCE_DIR}/src ${LUMORA_GAMES_TABLE} ${LUMORA_RESOURCE_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_fonts ${fonts} ${app_sources} ${LUMORA_GAMES_TABLE}
          ${seed_stamp}
  COMMENT "First-load fonts for the browser build"
  VERBATIM)
add_custom_target(lumora_first_fonts DEPENDS ${first_fonts})
add_dependencies(lumora_first_fonts lumora_seed_data)
