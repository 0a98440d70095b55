# SPDX-License-Identifier: GPL-3.0-or-later
# The browser and node builds (emscripten). Every library comes from scripts/web-deps'
# prefix, never from the host: the header-only ones through one linked folder each, the SDL
# stack as static wasm libraries built from Debian's sources.
#
#   PAW_WEB_DEPS     the prefix scripts/web-deps made (default build/web-deps/prefix)
#   PAW_WEB_TARGET   "web" (the page: WebGL2, preloaded content, IDBFS saves) or "node"
#                    (the headless binary, on the real file system, for the play scripts)
#   PAW_WEB_THREADS  the page's shared-memory variant (pawescape-threads.*), which a page
#                    served cross-origin isolated loads instead; it links scripts/web-deps
#                    --threads' prefix and copies itself next to the serial page (PAW_WEB_SITE)

option(PAW_WEB_THREADS "the page with threads, for a cross-origin isolated page" OFF)
if(PAW_WEB_THREADS)
  set(paw_web_prefix "${CMAKE_SOURCE_DIR}/build/web-deps/prefix-threads")
else()
  set(paw_web_prefix "${CMAKE_SOURCE_DIR}/build/web-deps/prefix")
endif()
set(PAW_WEB_DEPS "${paw_web_prefix}" CACHE PATH "scripts/web-deps' prefix")
set(PAW_WEB_TARGET "web" CACHE STRING "web (the page) or node (the headless binary)")
set_property(CACHE PAW_WEB_TARGET PROPERTY STRINGS web node)
if(PAW_WEB_THREADS AND NOT PAW_WEB_TARGET STREQUAL "web")
  message(FATAL_ERROR "PAW_WEB_THREADS is for the page (PAW_WEB_TARGET web)")
endif()
if(NOT EXISTS "${PAW_WEB_DEPS}/include/nlohmann")
  message(FATAL_ERROR "No web dependencies in ${PAW_WEB_DEPS}: run scripts/web-deps first")
endif()

# The game throws and catches (save repair, content errors): exceptions stay on everywhere.
add_compile_options(-fexceptions)
# Inline JavaScript (EM_ASM) names its arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

foreach(lib nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PAW_WEB_DEPS}/include"
                                          INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${PAW_WEB_DEPS}/include")
endforeach()

if(PAW_WEB_TARGET STREQUAL "node")
  # The play scripts, the data directory and the content are the host's own files.
  set(PAW_WINDOW OFF CACHE BOOL "" FORCE)
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
  # GoogleTest, built into the prefix too, for paw_tests; what the few Linux-only tests call.
  list(APPEND CMAKE_FIND_ROOT_PATH "${PAW_WEB_DEPS}")
  add_library(paw_node_test_stubs STATIC ${CMAKE_SOURCE_DIR}/web/node_test_stubs.cpp)
  link_libraries(paw_node_test_stubs)
  # build/web-node/pawescape runs like the native binary. With node 20's fetch about, this
  # emscripten's loader would fetch the wasm file as a web address instead of reading it.
  file(WRITE ${CMAKE_BINARY_DIR}/launcher/pawescape
       "#!/bin/sh\nexec node --no-experimental-fetch \"$(dirname \"$0\")/pawescape.js\" \"$@\"\n")
  file(COPY ${CMAKE_BINARY_DIR}/launcher/pawescape DESTINATION ${CMAKE_BINARY_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  return()
endif()

# The SDL stack as one target, standing in for the desktop's pkg-config one.
add_library(PkgConfig::PAW_SDL INTERFACE IMPORTED)
set_target_properties(PkgConfig::PAW_SDL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PAW_WEB_DEPS}/include/SDL2;${PAW_WEB_DEPS}/include/freetype2"
  INTERFACE_LINK_LIBRARIES
    "${PAW_WEB_DEPS}/lib/libSDL2_ttf.a;${PAW_WEB_DEPS}/lib/libSDL2_mixer.a;${PAW_WEB_DEPS}/lib/libharfbuzz.a;${PAW_WEB_DEPS}/lib/libfreetype.a;${PAW_WEB_DEPS}/lib/libSDL2.a")
set(PAW_SDL_FOUND TRUE)
set(PAW_STB_FOUND TRUE)
set(PAW_STB_INCLUDE_DIRS "${PAW_WEB_DEPS}/include/stb")
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PAW_WEB_DEPS}/include"
                                            INTERFACE_LINK_LIBRARIES "${PAW_WEB_DEPS}/lib/libz.a")

# The page: WebGL2 only; the content (and the game's font, cmake/font.cmake) preloaded into the
# virtual file system; saves and preferences in an IndexedDB mount, which web/index.html sets
# up. No threads unless PAW_WEB_THREADS: the painters and the sound take their serial paths.
set(PAW_WEB_FONT "" CACHE FILEPATH "a font file to bundle as /font/game-font (none: the game's own)")
add_link_options(-sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1
  -lidbfs.js "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_paw.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=paw_sdl_helpers)
if(PAW_WEB_FONT)
  add_link_options("SHELL:--preload-file ${PAW_WEB_FONT}@/font/game-font")
endif()

if(PAW_WEB_THREADS)
  # Everything is compiled for shared memory. The workers are made while the page loads, so
  # that a thread starts at once wherever it is asked for; past the pool a thread is refused
  # (never waited for, which would hang the page's one thread) and the work runs where it was
  # asked, as without threads. Four, on any machine: each worker made costs the launch (eight
  # took 0.1 to 0.3 s more to the title than four), and the game asks for three at the most
  # (two threads each for the painters, the pictures painted ahead and the sound).
  add_compile_options(-pthread)
  add_link_options(-pthread -Wno-pthreads-mem-growth -sENVIRONMENT=web,worker
    -sPTHREAD_POOL_SIZE=4
    -sPTHREAD_POOL_SIZE_STRICT=2)
  set(PAW_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "the serial page's folder, where this build's files go")
else()
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endif()

# The targets are made after this file is read: what the page adds to them, once they are.
function(paw_web_page_targets)
  if(PAW_WEB_THREADS)
    set_target_properties(pawescape PROPERTIES OUTPUT_NAME pawescape-threads)
    add_custom_command(TARGET pawescape POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PAW_WEB_SITE}
      COMMAND ${CMAKE_COMMAND} -E copy pawescape-threads.js pawescape-threads.wasm
              pawescape-threads.worker.js pawescape-threads.data ${PAW_WEB_SITE}
      # The page's offline copy must keep these files too, whichever build came last.
      COMMAND ${CMAKE_COMMAND} -DDIR=${PAW_WEB_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
              -DOUT=${PAW_WEB_SITE}/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
    return()
  endif()
  # Room 1's frame against the floor, in its own folder of the page (bench/), built only
  # when asked (scripts/web-bench).
  add_executable(pawescape_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/web/frame_bench.cpp)
  target_link_libraries(pawescape_bench PRIVATE paw_window)
  target_include_directories(pawescape_bench PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(pawescape_bench PROPERTIES OUTPUT_NAME pawescape-bench
                                                   RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(TARGET paw_font AND NOT PAW_WEB_FONT)  # the game's font, as the page has it
    target_link_options(pawescape_bench PRIVATE "SHELL:--preload-file ${PAW_FONT}@/font/game-font")
    add_dependencies(pawescape_bench paw_font)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/web/bench.html ${CMAKE_BINARY_DIR}/bench/index.html COPYONLY)
endfunction()
cmake_language(DEFER CALL paw_web_page_targets)
