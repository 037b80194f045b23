# SPDX-License-Identifier: GPL-3.0-or-later
# A second copy of the engine, built for the software unit, for the programs
# that set the two units side by side in one process (the side-by-side test,
# the unit benchmark). Its namespace is renamed, scicalc becoming
# scicalc_soft, so that the two copies link together; only where the x87 is
# the build's own unit.
#
# SCICALC_SOFT_COPY_DEFINITIONS: what a source compiled against the copy
# needs besides linking it. The copy's value type has no constructor from
# the host's long double (engine/Extended.h), so that this build checks that
# the engine never writes a number as a floating-point literal; the sources
# that use the copy are held to the same.

set(SCICALC_SOFT_COPY_DEFINITIONS SCICALC_SOFT_FLOAT_UNIT=1 SCICALC_ENGINE_WITHOUT_HOST_LITERALS=1
                                  scicalc=scicalc_soft)

if(SCICALC_FLOAT_UNIT STREQUAL "x87" AND NOT TARGET scicalc_engine_soft_copy)
  # The very sources of the engine.
  get_target_property(soft_copy_sources scicalc_engine SOURCES)
  list(TRANSFORM soft_copy_sources PREPEND ${PROJECT_SOURCE_DIR}/engine/)
  add_library(scicalc_engine_soft_copy STATIC ${soft_copy_sources})
  # Private: a program that links both copies is compiled for neither.
  target_compile_definitions(scicalc_engine_soft_copy PRIVATE ${SCICALC_SOFT_COPY_DEFINITIONS})
  # The include folder, -frounding-math and MPFR, as the engine has them.
  target_link_libraries(scicalc_engine_soft_copy PUBLIC scicalc_engine)
endif()
