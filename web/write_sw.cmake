# cmake -DSITE=<the web build> -DTEMPLATE=web/sw.js -P write_sw.cmake
# Writes SITE/sw.js: the template with the build's file list and a hash of those files, so a
# changed file is a new service worker (and a new cache), an unchanged build the same one.
file(GLOB shell RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm
  ${SITE}/*.data ${SITE}/*.webmanifest ${SITE}/*.png)
list(REMOVE_ITEM shell sw.js)
list(SORT shell)
set(digests "")
set(quoted "")
foreach(f IN LISTS shell)
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${f} ${d}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING "${all}" 0 16 LUMORA_BUILD_HASH)
list(JOIN quoted ", " LUMORA_SHELL_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
