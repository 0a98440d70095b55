# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout, from GNUInstallDirs: a distribution's -DCMAKE_INSTALL_BINDIR=games
# -DCMAKE_INSTALL_DATADIR=share/games is followed everywhere, and the binary finds its content
# and pages through the paths between those directories, so any prefix works, and a copy of
# the installed tree too. The desktop's files go where desktops look (DATAROOTDIR), whatever
# DATADIR is.
include(GNUInstallDirs)

set(PAW_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pawescape/content)
set(PAW_PAGES_INSTALL_DIR ${CMAKE_INSTALL_DOCDIR})
file(RELATIVE_PATH PAW_CONTENT_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PAW_CONTENT_INSTALL_DIR})
file(RELATIVE_PATH PAW_PAGES_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
file(RELATIVE_PATH PAW_FONTS_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PAW_FONTS_INSTALL_DIR})
target_compile_definitions(paw_app PUBLIC
  PAW_CONTENT_FROM_BINARY="${PAW_CONTENT_FROM_BINARY}" PAW_PAGES_FROM_BINARY="${PAW_PAGES_FROM_BINARY}"
  PAW_FONTS_FROM_BINARY="${PAW_FONTS_FROM_BINARY}")

# The build tree's binaries (the game, and the tests and benchmarks that boot it) play the
# source tree's content and write with the font made here; this file beside them, never
# installed, says so.
set(PAW_PAGES_BUILD_DIR ${CMAKE_BINARY_DIR}/pages)
foreach(target pawescape paw_tests paw_bench paw_frame_bench)
  if(TARGET ${target})
    file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/pawescape.build-tree
         CONTENT "content=${CMAKE_SOURCE_DIR}/content\npages=${PAW_PAGES_BUILD_DIR}\nfonts=${PAW_FONT_BUILD_DIR}\n")
  endif()
endforeach()

install(TARGETS pawescape RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${PAW_CONTENT_INSTALL_DIR})
# The manual page names the installed pages; --help and the page are compared by a test.
configure_file(packaging/pawescape.6.in ${CMAKE_BINARY_DIR}/pawescape.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pawescape.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-4.0.txt LICENSES/OFL-1.1.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The title's home button and the menu's report button. By default they open the game's own
# pages, built here and installed with the documentation; a distribution sets its own site
# or bug tracker.
set(PAW_HOMEPAGE_URL "" CACHE STRING "What the home button opens (default: the installed index.html)")
set(PAW_REPORT_URL "" CACHE STRING "What the report button opens (default: the installed report.html)")
target_compile_definitions(paw_app PUBLIC
  PAW_HOMEPAGE_URL="${PAW_HOMEPAGE_URL}" PAW_REPORT_URL="${PAW_REPORT_URL}")
find_program(PAW_CMARK cmark-gfm)
if(NOT PAW_CMARK AND NOT PAW_HOMEPAGE_URL)
  message(FATAL_ERROR "cmark-gfm writes the game's home page from README.md: install it "
                      "(Debian: cmark-gfm), or set PAW_HOMEPAGE_URL to a page of your own")
endif()
file(GLOB PAW_PAGE_PICTURES CONFIGURE_DEPENDS docs/*.png)
add_custom_command(OUTPUT ${PAW_PAGES_BUILD_DIR}/report.html
  COMMAND ${CMAKE_COMMAND} -DCMARK=${PAW_CMARK} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUT=${PAW_PAGES_BUILD_DIR} -DPAW_VERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/pages.cmake
  DEPENDS README.md ${PAW_PAGE_PICTURES} packaging/index.html.in packaging/report.html.in
          packaging/copyright cmake/pages.cmake
  COMMENT "Writing the game's pages" VERBATIM)
add_custom_target(paw_pages ALL DEPENDS ${PAW_PAGES_BUILD_DIR}/report.html)
install(DIRECTORY ${PAW_PAGES_BUILD_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop's files: only with the window front end, which is what they launch (and not in
# the browser build, whose icon painter could not run here).
set(PAW_SCREENSHOTS_URL "https://pawescape.github.io/docs" CACHE STRING
    "Where the pictures of docs/ are published: the metainfo's screenshot addresses")
if(TARGET paw_window AND NOT EMSCRIPTEN)
  # Every icon size the hicolor theme lists, painted by the same code as the window's icon.
  add_executable(paw_make_icon packaging/make_icon.cpp)
  target_link_libraries(paw_make_icon PRIVATE paw_window)
  set(PAW_ICONS)
  foreach(size 16 32 48 64 128 256 512)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PAW_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND paw_make_icon ${icon} ${size}
      DEPENDS paw_make_icon COMMENT "Painting the ${size} px icon" VERBATIM)
    list(APPEND PAW_ICONS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(paw_icons ALL DEPENDS ${PAW_ICONS})

  configure_file(packaging/${PAW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${PAW_APP_ID}.metainfo.xml
                 @ONLY)
  install(FILES packaging/${PAW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/${PAW_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  message(STATUS "Front end: a window (SDL2, OpenGL) and headless play scripts")
elseif(TARGET paw_window)
  include(cmake/web_app.cmake)
else()
  message(STATUS "Front end: headless play scripts only (no window, no desktop entry or icons)")
endif()
