# SPDX-License-Identifier: GPL-3.0-or-later
# The page's service worker as the build writes it: it keeps exactly the page's own files, and
# its cache name follows their contents (a new build must be a new cache, the same build the
# same one, or phones keep an old game or fetch everything again).
#   cmake -DSOURCE_DIR=... -DWORK=... -P worker_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/icons)
foreach(file index.html pawescape.js pawescape.wasm pawescape.data manifest.webmanifest
             icons/icon-192.png paw_web_make_icon.js paw_web_make_icon.wasm bench.html bench.js
             notes.txt CMakeCache.txt)
  file(WRITE ${WORK}/${file} "${file}\n")
endforeach()

function(write_worker name_out files_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${WORK} -DTEMPLATE=${SOURCE_DIR}/web/sw.js.in
                          -DOUT=${WORK}/sw.js -P ${SOURCE_DIR}/cmake/web_worker.cmake
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "web_worker.cmake failed")
  endif()
  file(READ ${WORK}/sw.js worker)
  string(REGEX MATCH "const CACHE = \"([^\"]*)\"" _ "${worker}")
  set(${name_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REGEX MATCH "const FILES = \\[([^]]*)\\]" _ "${worker}")
  string(REGEX REPLACE "[\" \n]" "" listed "${CMAKE_MATCH_1}")
  string(REGEX REPLACE ",$" "" listed "${listed}")
  string(REPLACE "," ";" listed "${listed}")
  set(${files_out} "${listed}" PARENT_SCOPE)
endfunction()

write_worker(first files)
set(wanted "./;icons/icon-192.png;index.html;manifest.webmanifest;pawescape.data;pawescape.js;pawescape.wasm")
if(NOT files STREQUAL wanted)
  message(FATAL_ERROR "the worker keeps\n  ${files}\nnot\n  ${wanted}")
endif()
if(NOT first MATCHES "^pawescape-[0-9a-f]+$")
  message(FATAL_ERROR "the cache is named '${first}'")
endif()

# The worker written again over an unchanged build: its own file is no input.
write_worker(again files)
if(NOT again STREQUAL first)
  message(FATAL_ERROR "an unchanged build renamed the cache: ${first}, then ${again}")
endif()
# A file outside the list changes nothing; any listed file's bytes rename the cache.
file(WRITE ${WORK}/notes.txt "changed\n")
write_worker(unlisted files)
if(NOT unlisted STREQUAL first)
  message(FATAL_ERROR "a file the worker does not keep renamed its cache")
endif()
foreach(file pawescape.wasm index.html icons/icon-192.png)
  file(APPEND ${WORK}/${file} "rebuilt\n")
  write_worker(rebuilt files)
  if(rebuilt STREQUAL first)
    message(FATAL_ERROR "a new ${file} kept the cache name ${first}")
  endif()
  set(first ${rebuilt})
endforeach()
