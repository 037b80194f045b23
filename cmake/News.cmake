# SPDX-License-Identifier: GPL-3.0-or-later
# The version and date of the newest release, read from NEWS before
# project() so that the project's version is never typed anywhere else.
# tools/news does the reading, for the build and for the maintainer's
# debian/changelog alike, so the two can never read NEWS differently.
#
# Sets SCICALC_NEWS_VERSION, SCICALC_NEWS_DATE (YYYY-MM-DD) and
# SCICALC_NEWS_RELEASES (every release as AppStream <release> elements), and
# stops the configuration when a debian/changelog beside it names another
# version: a package would then carry one number and the program another.

set(SCICALC_NEWS_FILE ${CMAKE_CURRENT_LIST_DIR}/../NEWS)
set(SCICALC_NEWS_TOOL ${CMAKE_CURRENT_LIST_DIR}/../tools/news)
cmake_path(NORMAL_PATH SCICALC_NEWS_FILE)
cmake_path(NORMAL_PATH SCICALC_NEWS_TOOL)
set(debian_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
cmake_path(NORMAL_PATH debian_changelog)
# A change to any of them configures anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${SCICALC_NEWS_FILE} ${SCICALC_NEWS_TOOL})
if(EXISTS ${debian_changelog})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_changelog})
endif()

foreach(field IN ITEMS version date metainfo)
  execute_process(COMMAND sh ${SCICALC_NEWS_TOOL} ${field} OUTPUT_VARIABLE news_${field} ERROR_VARIABLE news_error
                  RESULT_VARIABLE news_result)
  if(NOT news_result EQUAL 0)
    message(FATAL_ERROR "NEWS cannot be read for its ${field}:\n${news_error}")
  endif()
endforeach()
string(STRIP "${news_version}" SCICALC_NEWS_VERSION)
string(STRIP "${news_date}" SCICALC_NEWS_DATE)
set(SCICALC_NEWS_RELEASES "${news_metainfo}")

if(EXISTS ${debian_changelog})
  file(STRINGS ${debian_changelog} top LIMIT_COUNT 1)
  # The upstream version is all but the Debian revision after the last dash.
  if(NOT top MATCHES "^scicalc \\(([^)-]+)(-[^)]*)?\\) ")
    message(FATAL_ERROR "debian/changelog does not start with an entry of scicalc: '${top}'")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL SCICALC_NEWS_VERSION)
    message(FATAL_ERROR "debian/changelog's newest entry is version ${CMAKE_MATCH_1}, NEWS's newest "
                        "release ${SCICALC_NEWS_VERSION}: write it anew with tools/news-to-changelog")
  endif()
endif()
