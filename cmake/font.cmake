# SPDX-License-Identifier: GPL-3.0-or-later
# The game's own font: the Japanese face of Noto Sans CJK Bold cut down to the characters the
# content and the code draw, made here and shipped with the game, so the desktop and the page
# write with the same file and no system font is needed. Remade whenever a text changes.
#
#   PAW_BUNDLE_FONT        OFF: ship no font, write with fontconfig's (a distribution's choice)
#   PAW_FONT_SOURCE        the collection the face comes from (Debian: fonts-noto-cjk)
#   PAW_FONT_SOURCE_INDEX  the face inside it (0: Noto Sans CJK JP)
#   PAW_FONT_PYTHON        a Python with fontTools (Debian: python3-fonttools)
include(GNUInstallDirs)
set(PAW_FONTS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pawescape/fonts)
set(PAW_FONT_NAME NotoSansCJKjp-Bold-subset.otf)
set(PAW_FONT_BUILD_DIR ${CMAKE_BINARY_DIR}/fonts)
set(PAW_FONT ${PAW_FONT_BUILD_DIR}/${PAW_FONT_NAME})

option(PAW_BUNDLE_FONT "Make and ship the game's font (else fontconfig finds one)" ON)
if(NOT TARGET paw_window OR NOT PAW_BUNDLE_FONT)
  return()
endif()

set(PAW_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc CACHE FILEPATH
    "The font collection the game's font is cut from")
set(PAW_FONT_SOURCE_INDEX 0 CACHE STRING "The face of PAW_FONT_SOURCE to cut (0: Japanese)")
# Debian's own interpreter, where python3-fonttools lives, not whatever python3 is on PATH.
set(PAW_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python that imports fontTools")
if(NOT EXISTS ${PAW_FONT_SOURCE})
  message(FATAL_ERROR "${PAW_FONT_SOURCE} is missing: install fonts-noto-cjk, point "
                      "PAW_FONT_SOURCE at it, or set PAW_BUNDLE_FONT=OFF")
endif()
execute_process(COMMAND ${PAW_FONT_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE paw_font_tools OUTPUT_QUIET ERROR_QUIET)
if(NOT paw_font_tools EQUAL 0)
  message(FATAL_ERROR "${PAW_FONT_PYTHON} cannot import fontTools: install python3-fonttools, "
                      "set PAW_FONT_PYTHON, or set PAW_BUNDLE_FONT=OFF")
endif()

# Every file a drawn string can come from. The script replaces the font only when its bytes
# change, so an edit without new characters relinks and repaints nothing.
file(GLOB_RECURSE paw_font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(paw_font_stamp ${PAW_FONT_BUILD_DIR}/subset.stamp)
add_custom_command(OUTPUT ${paw_font_stamp} BYPRODUCTS ${PAW_FONT}
  COMMAND ${PAW_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/font_subset.py ${PAW_FONT_SOURCE}
          ${PAW_FONT_SOURCE_INDEX} ${PAW_FONT} ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/src
  COMMAND ${CMAKE_COMMAND} -E touch ${paw_font_stamp}
  DEPENDS ${paw_font_texts} ${CMAKE_SOURCE_DIR}/tools/font_subset.py ${PAW_FONT_SOURCE}
  COMMENT "Cutting the game's font down to the characters it draws" VERBATIM)
add_custom_target(paw_font ALL DEPENDS ${paw_font_stamp})
add_dependencies(paw_window paw_font)
target_compile_definitions(paw_window PRIVATE PAW_BUNDLED_FONT="${PAW_FONT_NAME}")

if(EMSCRIPTEN)
  # The page gets it at the place web/index.html hands to --font; PAW_WEB_FONT, when set,
  # is packed there instead.
  if(NOT PAW_WEB_TARGET STREQUAL "node" AND NOT PAW_WEB_FONT)
    target_link_options(pawescape PRIVATE "SHELL:--preload-file ${PAW_FONT}@/font/game-font")
    set_property(TARGET pawescape APPEND PROPERTY LINK_DEPENDS ${PAW_FONT})
  endif()
else()
  install(FILES ${PAW_FONT} DESTINATION ${PAW_FONTS_INSTALL_DIR})
endif()
