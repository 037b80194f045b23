# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing of where the tree was built reaches what it builds. The compiler
# writes the folders of the sources and of the build into the debug
# information and into __FILE__; the package's executable is stripped, but
# its build id is a hash over the whole executable as linked, debug
# information included, so two folders would give two packages. Both are
# mapped onto fixed names: the sources onto ".", as Debian's own build
# flags do, and the build folder (inside the sources or not) onto "build".
# GCC takes the last matching map, so the build folder's comes second.
option(SCICALC_MAP_BUILD_PATHS "Map the source and build folders away from what the compiler writes" ON)
if(SCICALC_MAP_BUILD_PATHS)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                      "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
