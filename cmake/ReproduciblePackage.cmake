# SPDX-License-Identifier: GPL-3.0-or-later
# The package of a commit is byte for byte the same whoever makes it,
# wherever and whenever (the compiler's side is cmake/Reproducible.cmake):
#   - every timestamp in it is SOURCE_DATE_EPOCH, which CPack honours: the
#     caller's, else the time of the last commit, else (no git, no clone) a
#     fixed date, the first release's;
#   - the modes of its folders and of the archive's members are fixed ones,
#     not what the packager's umask made of them.
# Each runs at `cpack` time, in the scripts of cmake/package/.
set(CPACK_SCICALC_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
# Sun, 20 Dec 2026 12:00:00 +0000, the date of data/changelog.in.
set(CPACK_SCICALC_FALLBACK_SOURCE_DATE_EPOCH 1797768000)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package/SourceDateEpoch.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package/FixStagedFolderModes.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package/FixArchiveMemberModes.cmake")
