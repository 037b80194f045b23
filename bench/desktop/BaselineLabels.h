// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bare Qt window's picture labels: one for each key of the key table,
// key-sized, on the keypad's grid (its columns and rows are the keys'),
// filling it row by row from the top left. The last label is painted last
// and in a colour of its own, so the start-up probe waits for it; the
// scripts ask window_places for its place rather than keep a copy.

#include "assets/KeyTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace scicalc::baseline {

inline constexpr int kLabels = kKeyCount;

namespace detail {

// The distinct values of one field of the keys' places, smallest first.
template <int Place::*Field> constexpr std::size_t DistinctCount() {
    std::size_t n = 0;
    for (int i = 0; i < kKeyCount; ++i) {
        bool seen = false;
        for (int j = 0; j < i; ++j)
            seen = seen || PlaceOf(kKeys[j]).*Field == PlaceOf(kKeys[i]).*Field;
        n += seen ? 0 : 1;
    }
    return n;
}

template <int Place::*Field> constexpr auto Distinct() {
    std::array<int, DistinctCount<Field>()> values{};
    std::size_t n = 0;
    for (const KeySkin& key : kKeys)
        if (std::find(values.begin(), values.begin() + n, PlaceOf(key).*Field) ==
            values.begin() + n)
            values[n++] = PlaceOf(key).*Field;
    std::sort(values.begin(), values.end());
    return values;
}

inline constexpr auto kColumns = Distinct<&Place::Left>();
inline constexpr auto kRows = Distinct<&Place::Top>();
static_assert(kLabels <= static_cast<int>(kColumns.size() * kRows.size()),
              "the keypad's grid has a cell for every label");

} // namespace detail

constexpr Place LabelPlace(int label) {
    const auto columns = static_cast<int>(detail::kColumns.size());
    return {detail::kColumns[static_cast<std::size_t>(label % columns)],
            detail::kRows[static_cast<std::size_t>(label / columns)], kKeyWidth, kKeyHeight};
}

// The label the probe waits for.
inline constexpr Place kLastLabelPlace = LabelPlace(kLabels - 1);

} // namespace scicalc::baseline
