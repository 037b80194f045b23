# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on each .deb it made. A .deb is an ar archive of three
# members (debian-binary, control.tar.*, data.tar.*), whose headers CPack
# writes with the modes of the files it packed them from, made under the
# packager's umask. Each member's mode becomes 100644, as dpkg-deb writes it.
#
# An ar header is 60 bytes of text: name (16), date (12), owner (6),
# group (6), mode (8), size (10) and "`\n"; each member's data follows,
# padded to an even length. The archive starts with "!<arch>\n".
set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_field}" "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  file(SIZE "${deb}" archive_size)
  set(offset 8)
  while(offset LESS archive_size)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 terminator)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT terminator STREQUAL "`\n" OR NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    # Eight bytes overwritten in place; CMake has no binary write of its own.
    execute_process(COMMAND dd "of=${deb}" bs=1 seek=${mode_offset} conv=notrunc status=none
                    INPUT_FILE "${mode_field}" COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(CHMOD "${deb}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(REMOVE "${mode_field}")
