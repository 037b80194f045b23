# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged tree before it archives it. The install rules
# give every file its mode, but the folders they create on the way are made
# under the packager's umask (mkdir masks what it is asked for), and the
# archive takes the modes it finds: under umask 077, /usr/share/doc/scicalc
# would install readable by root alone. Every folder becomes 0755.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                      GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
