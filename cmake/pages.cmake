# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the game's own pages into OUT: index.html from README.md (through cmark-gfm, when
# CMARK names it) with the pictures it shows, and report.html, what to include in a report.
#   cmake -DCMARK=... -DSOURCE_DIR=... -DOUT=... -DPAW_VERSION=... -P pages.cmake
file(MAKE_DIRECTORY ${OUT})
if(CMARK)
  execute_process(COMMAND ${CMARK} --unsafe -e table -e autolink -t html ${SOURCE_DIR}/README.md
                  OUTPUT_VARIABLE PAW_BODY RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not convert README.md")
  endif()
  # Other Markdown files of the source tree are not installed: their links become plain text.
  string(REGEX REPLACE "<a href=\"[^\":]*\\.md\">([^<]*)</a>" "\\1" PAW_BODY "${PAW_BODY}")
  string(REGEX MATCHALL "src=\"docs/[^\"]+\"" pictures "${PAW_BODY}")
  file(REMOVE_RECURSE ${OUT}/docs)
  foreach(picture ${pictures})
    string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" picture "${picture}")
    file(COPY ${SOURCE_DIR}/${picture} DESTINATION ${OUT}/docs)
  endforeach()
  configure_file(${SOURCE_DIR}/packaging/index.html.in ${OUT}/index.html @ONLY)
endif()
configure_file(${SOURCE_DIR}/packaging/report.html.in ${OUT}/report.html @ONLY)
file(COPY ${SOURCE_DIR}/packaging/copyright DESTINATION ${OUT})
