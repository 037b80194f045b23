# SPDX-License-Identifier: GPL-3.0-or-later
# Two extra ways to build the whole tree, each in a build folder of its own:
#
#   SCICALC_SANITIZE  every target under AddressSanitizer and
#                     UndefinedBehaviorSanitizer; the ordinary test suite then
#                     doubles as a memory and undefined-behaviour check.
#   SCICALC_FUZZ      the libFuzzer targets of tests/fuzz (clang only), with
#                     the engine compiled by the same compiler under the same
#                     instrumentation so coverage reaches into it.
#
# Any sanitizer report ends the process (-fno-sanitize-recover), so a finding
# can never scroll past as a warning while the run stays green.

option(SCICALC_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SCICALC_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)

set(SCICALC_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)

if(SCICALC_SANITIZE AND SCICALC_FUZZ)
  message(FATAL_ERROR "SCICALC_SANITIZE and SCICALC_FUZZ are separate build trees; pick one")
endif()

if(SCICALC_SANITIZE)
  add_compile_options(${SCICALC_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(SCICALC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SCICALC_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # fuzzer-no-link instruments every object for coverage; only the fuzz
  # executables link libFuzzer's main (tests/fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link ${SCICALC_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# The ordinary build gets the usual hardening where the one who builds gives
# none of their own: checked libc calls, stack protector, position-
# independent executable, and a read-only relocation table bound at
# start-up. A distribution passes its own choice in CFLAGS, CXXFLAGS and
# LDFLAGS (Debian's and Fedora's _FORTIFY_SOURCE=3, say), or builds it into
# its compiler; each of ours then stays out, as a second -D_FORTIFY_SOURCE
# would be redefined in every file and could lower the level chosen. The
# sanitizer trees do without it: _FORTIFY_SOURCE's wrappers hide calls from
# AddressSanitizer.
if(NOT SCICALC_SANITIZE AND NOT SCICALC_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  include(CheckCXXSourceCompiles)

  set(given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}")
  set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}")
  # What the compiler defines by itself with the given flags, optimised as
  # every build but Debug is (glibc's checks are only on when optimised).
  # Asked anew at each configuration, as the flags may have changed.
  unset(SCICALC_NO_FORTIFY_GIVEN CACHE)
  unset(SCICALC_NO_STACK_PROTECTOR_GIVEN CACHE)
  set(CMAKE_REQUIRED_FLAGS -O2)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error given\n#endif\nint main() {}"
                            SCICALC_NO_FORTIFY_GIVEN)
  check_cxx_source_compiles(
    "#if defined(__SSP__) || defined(__SSP_STRONG__) || defined(__SSP_ALL__)\n#error given\n#endif\nint main() {}"
    SCICALC_NO_STACK_PROTECTOR_GIVEN)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_QUIET)

  set(ours "")
  if(SCICALC_NO_FORTIFY_GIVEN AND NOT given_compile_flags MATCHES "_FORTIFY_SOURCE")
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
    list(APPEND ours _FORTIFY_SOURCE=2)
  endif()
  if(SCICALC_NO_STACK_PROTECTOR_GIVEN AND NOT given_compile_flags MATCHES "stack-protector")
    add_compile_options(-fstack-protector-strong)
    list(APPEND ours -fstack-protector-strong)
  endif()
  if(NOT given_link_flags MATCHES "relro")
    add_link_options(-Wl,-z,relro)
    list(APPEND ours relro)
  endif()
  if(NOT given_link_flags MATCHES "z,now|z now|bind-now|z,lazy|z lazy")
    add_link_options(-Wl,-z,now)
    list(APPEND ours now)
  endif()
  if(ours)
    list(JOIN ours ", " ours)
    message(STATUS "Hardening the given flags leave to the build: ${ours}")
  else()
    message(STATUS "Hardening: the given flags' own")
  endif()
endif()
