# SPDX-License-Identifier: GPL-3.0-or-later
# Included by cpack before it packages: the time every file, folder and
# archive member of the package carries. CPack reads SOURCE_DATE_EPOCH from
# its own environment, so a value set here holds for the rest of the run.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(epoch "")
find_program(git_program git)
if(git_program)
  execute_process(COMMAND "${git_program}" -C "${CPACK_SCICALC_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(epoch "")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch ${CPACK_SCICALC_FALLBACK_SOURCE_DATE_EPOCH})
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
