# cmake -DSITE=<the web build> -DTEMPLATE=web/sw.js -P write_sw.cmake
# Writes SITE/sw.js: the template with the build's file lists and a hash of those files, so a
# changed file is a new service worker (and a new cache), an unchanged build the same one.
# The image packs are listed apart: a device keeps only the one it loads.
file(GLOB shell RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm
  ${SITE}/*.data ${SITE}/lumora-*.json ${SITE}/*.webmanifest ${SITE}/*.png)
list(REMOVE_ITEM shell sw.js)
list(SORT shell)
set(digests "")
set(quoted_shell "")
set(quoted_packs "")
foreach(f IN LISTS shell)
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${f} ${d}\n")
  if(f MATCHES "^lumora-images-")
    list(APPEND quoted_packs "'${f}'")
  else()
    list(APPEND quoted_shell "'${f}'")
  endif()
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING "${all}" 0 16 LUMORA_BUILD_HASH)
list(JOIN quoted_shell ", " LUMORA_SHELL_FILES)
list(JOIN quoted_packs ", " LUMORA_IMAGE_PACKS)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
