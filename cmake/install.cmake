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
target_compile_definitions(paw_game PUBLIC
  PAW_CONTENT_FROM_BINARY="${PAW_CONTENT_FROM_BINARY}" PAW_PAGES_FROM_BINARY="${PAW_PAGES_FROM_BINARY}")

# The build tree's binaries (the game, and the tests and benchmarks that boot it) play the
# source tree's content; this file beside them, never installed, says so.
set(PAW_PAGES_BUILD_DIR ${CMAKE_BINARY_DIR}/pages)
foreach(target pawescape paw_tests paw_bench paw_frame_bench)
  if(TARGET ${target})
    file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/pawescape.build-tree
         CONTENT "content=${CMAKE_SOURCE_DIR}/content\npages=${PAW_PAGES_BUILD_DIR}\n")
  endif()
endforeach()

install(TARGETS pawescape RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${PAW_CONTENT_INSTALL_DIR})
install(FILES LICENSE LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-4.0.txt packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
