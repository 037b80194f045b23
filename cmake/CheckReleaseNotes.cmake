# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a place that names a release disagrees with NEWS, where every
# release is written once: the project's version, the built metainfo's
# releases and the manual page's header (both made from NEWS when the
# build was configured, so a stale or hand-edited copy shows here), and
# debian/changelog when there is one.
#
#   cmake -DSOURCE_DIR=... -DPROJECT_VERSION=... -DMETAINFO=... -DMANUAL=...
#         [-DCHANGELOG=...] -P CheckReleaseNotes.cmake
# CHANGELOG is the source tree's debian/changelog unless named.
#
# debian/changelog may hold Debian revisions of its own (1.1.0-2 after
# 1.1.0-1): its upstream versions, in order, must be NEWS's, and the first
# packaging of each (revision 1, or none) carries its release's date and
# notes.

cmake_minimum_required(VERSION 3.25)
set(faults "")
macro(fault text)
  string(APPEND faults "  ${text}\n")
endmacro()

execute_process(COMMAND sh ${SOURCE_DIR}/tools/news metainfo OUTPUT_VARIABLE news_releases
                ERROR_VARIABLE news_error RESULT_VARIABLE news_result)
if(NOT news_result EQUAL 0)
  message(FATAL_ERROR "NEWS cannot be read:\n${news_error}")
endif()
# NEWS's releases as version=date pairs, newest first.
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\"" headers "${news_releases}")
set(news "")
foreach(header IN LISTS headers)
  string(REGEX REPLACE "<release version=\"([^\"]+)\" date=\"([^\"]+)\"" "\\1=\\2" pair "${header}")
  list(APPEND news ${pair})
endforeach()
list(GET news 0 newest)
string(REGEX REPLACE "=.*" "" newest_version "${newest}")
string(REGEX REPLACE ".*=" "" newest_date "${newest}")

if(NOT PROJECT_VERSION STREQUAL newest_version)
  fault("the project's version is ${PROJECT_VERSION}, NEWS's newest release ${newest_version}")
endif()

# The metainfo: every release, with the notes NEWS gives it.
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<releases>.*</releases>" metainfo_releases "${metainfo}")
if(NOT metainfo_releases STREQUAL "<releases>\n${news_releases}  </releases>")
  fault("the metainfo's releases (${METAINFO}) are not NEWS's; configure the build anew")
endif()

# The manual page: the newest release and its month.
file(STRINGS ${MANUAL} title REGEX "^\\.TH ")
set(months January February March April May June July August September October November December)
string(SUBSTRING "${newest_date}" 5 2 month)
math(EXPR month "${month} - 1")
list(GET months ${month} month_name)
string(SUBSTRING "${newest_date}" 0 4 year)
if(NOT title MATCHES "\"${month_name} ${year}\" \"scicalc ${newest_version}\"")
  fault("the manual's header '${title}' does not name scicalc ${newest_version} of ${month_name} ${year}")
endif()

# debian/changelog, when the tree has one.
set(changelog ${SOURCE_DIR}/debian/changelog)
if(DEFINED CHANGELOG)
  set(changelog ${CHANGELOG})
endif()
if(EXISTS ${changelog})
  file(STRINGS ${changelog} lines REGEX "^(scicalc \\(| -- )")
  set(abbreviations Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(entries "")
  set(upstream "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^scicalc \\(([^)-]+)(-([^)]*))?\\)")
      set(version ${CMAKE_MATCH_1})
      set(revision "${CMAKE_MATCH_3}")
      set(previous "")
      if(upstream)
        list(GET upstream -1 previous)
      endif()
      if(NOT previous STREQUAL version)
        list(APPEND upstream ${version})
      endif()
    elseif(line MATCHES " -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      list(FIND abbreviations ${CMAKE_MATCH_2} m)
      math(EXPR m "${m} + 1")
      # Day and month as NEWS writes them, with their leading zeros.
      string(LENGTH "${CMAKE_MATCH_1}" day_length)
      set(day ${CMAKE_MATCH_1})
      if(day_length EQUAL 1)
        set(day 0${day})
      endif()
      if(m LESS 10)
        set(m 0${m})
      endif()
      if(revision STREQUAL "" OR revision STREQUAL "1")
        list(APPEND entries "${version}=${CMAKE_MATCH_3}-${m}-${day}")
      endif()
    endif()
  endforeach()
  set(news_versions "")
  foreach(pair IN LISTS news)
    string(REGEX REPLACE "=.*" "" version "${pair}")
    list(APPEND news_versions ${version})
    list(FIND entries "${pair}" found)
    if(found EQUAL -1 AND NOT version IN_LIST upstream)
      fault("debian/changelog has no entry of release ${version}")
    elseif(found EQUAL -1)
      string(REGEX REPLACE ".*=" "" date "${pair}")
      fault("debian/changelog's first entry of ${version} is not dated ${date}, as NEWS dates it")
    endif()
  endforeach()
  execute_process(COMMAND sh ${SOURCE_DIR}/tools/news changelog-notes ${changelog}
                  OUTPUT_VARIABLE notes_faults RESULT_VARIABLE notes_result)
  if(NOT notes_result EQUAL 0)
    string(STRIP "${notes_faults}" notes_faults)
    fault("${notes_faults}")
  endif()
  if(NOT upstream STREQUAL news_versions)
    fault("debian/changelog's versions (${upstream}) are not NEWS's (${news_versions}): write it anew with tools/news-to-changelog")
  endif()
endif()

if(faults)
  message(FATAL_ERROR "The release's places disagree with NEWS:\n${faults}")
endif()
message(STATUS "NEWS, the project's version (${PROJECT_VERSION}), the metainfo, the manual"
               " and debian/changelog agree")
