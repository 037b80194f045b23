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

# The ordinary build gets the distribution's usual hardening: checked libc
# calls, stack protector, position-independent executable, and a read-only
# relocation table bound at start-up. The sanitizer trees do without it:
# _FORTIFY_SOURCE's wrappers hide calls from AddressSanitizer.
if(NOT SCICALC_SANITIZE AND NOT SCICALC_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
