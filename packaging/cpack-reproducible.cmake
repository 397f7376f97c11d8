# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes each package: its archives take their times from here.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_LOMIVKA_SOURCE_DATE_EPOCH})
