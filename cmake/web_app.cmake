# SPDX-License-Identifier: GPL-3.0-or-later
# The page as an app a phone installs and plays offline: a manifest with the game's icon
# (painted by the desktop's painter, run under node), and a service worker that keeps the
# page's files, named for this build's files so that a new build replaces the old copy.

# The icon painter, for node: none of the page's link options (its preloaded content, WebGL).
add_executable(paw_web_make_icon packaging/make_icon.cpp)
target_link_libraries(paw_web_make_icon PRIVATE paw_window)
set_property(TARGET paw_web_make_icon PROPERTY LINK_OPTIONS
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
find_program(PAW_NODE node REQUIRED)
set(PAW_WEB_ICONS)
set(PAW_WEB_ICON_ENTRIES)
foreach(size 192 512)
  set(icon ${CMAKE_BINARY_DIR}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${PAW_NODE} --no-experimental-fetch $<TARGET_FILE:paw_web_make_icon> ${icon} ${size}
    DEPENDS paw_web_make_icon COMMENT "Painting the page's ${size} px icon" VERBATIM)
  list(APPEND PAW_WEB_ICONS ${icon})
  list(APPEND PAW_WEB_ICON_ENTRIES
       "{\"src\": \"icons/icon-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\"}")
endforeach()
list(JOIN PAW_WEB_ICON_ENTRIES ",\n    " PAW_WEB_ICON_ENTRIES)

# The colours a phone shows while the app starts: the title's own background, and the bars
# drawn around the canvas.
file(READ ${CMAKE_SOURCE_DIR}/content/scenes/Title.json title)
string(JSON count LENGTH "${title}" objects)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON background ERROR_VARIABLE none GET "${title}" objects ${i} camera background)
  if(NOT none)
    break()
  endif()
endforeach()
if(none)
  message(FATAL_ERROR "content/scenes/Title.json has no camera with a background")
endif()
set(PAW_WEB_BACKGROUND "#")
foreach(channel 0 1 2)
  string(JSON value GET "${background}" ${channel})
  # CMake's integer arithmetic only: the channel to 0..255, rounded.
  string(REGEX REPLACE "^0?\\.([0-9]*)$" "\\1" digits "${value}")
  if(value STREQUAL "1" OR value STREQUAL "1.0")
    set(byte 255)
  else()
    string(SUBSTRING "${digits}000" 0 3 digits)
    string(REGEX REPLACE "^0+([0-9])" "\\1" digits "${digits}")
    math(EXPR byte "(${digits} * 255 + 500) / 1000")
  endif()
  math(EXPR byte "${byte}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" byte "${byte}")
  string(LENGTH "${byte}" width)
  if(width EQUAL 1)
    set(byte "0${byte}")
  endif()
  string(TOUPPER "${byte}" byte)
  string(APPEND PAW_WEB_BACKGROUND "${byte}")
endforeach()
set(PAW_WEB_THEME "#2B1F1A")  # the renderer's bars, kBars (0.17, 0.12, 0.10)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest.in ${CMAKE_BINARY_DIR}/manifest.webmanifest
               @ONLY)

# The service worker lists the page's files and is named for their contents: any change to
# them is a new worker, which the browser installs in place of the old one.
set(PAW_WEB_WORKER ${CMAKE_BINARY_DIR}/sw.js)
add_custom_command(OUTPUT ${PAW_WEB_WORKER}
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
          -DOUT=${PAW_WEB_WORKER} -P ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  DEPENDS pawescape ${PAW_WEB_ICONS} ${CMAKE_BINARY_DIR}/manifest.webmanifest
          ${CMAKE_BINARY_DIR}/index.html ${CMAKE_SOURCE_DIR}/web/sw.js.in
          ${CMAKE_SOURCE_DIR}/cmake/web_worker.cmake
  COMMENT "Listing the page's files for its service worker" VERBATIM)
add_custom_target(paw_web_app ALL DEPENDS ${PAW_WEB_WORKER})
