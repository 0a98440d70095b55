# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker from TEMPLATE into OUT: the files it keeps are the page's
# own in DIR (the page, its scripts, wasm, data, manifest and icons), and its cache is named
# for their contents.
#   cmake -DDIR=... -DTEMPLATE=... -DOUT=... -P web_worker.cmake
file(GLOB files RELATIVE ${DIR} ${DIR}/index.html ${DIR}/*.js ${DIR}/*.wasm ${DIR}/*.data
     ${DIR}/manifest.webmanifest ${DIR}/icons/*.png)
# Not itself, and not the programs that run only at build time or the benchmark pages.
list(FILTER files EXCLUDE REGEX "^(sw\\.js|paw_web_make_icon\\..*|bench.*)$")
list(SORT files)
set(hashes "")
set(entries "")
foreach(file ${files})
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND entries "  \"${file}\",\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PAW_CACHE_VERSION)
set(PAW_CACHE_FILES "${entries}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
