// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key's pictures: the states a key is drawn in, and the number under
// which the picture store keeps the picture of each. The drawing program,
// the store, the contact sheet, the window and the tests all go through
// these, so a state added here reaches every one of them.

#include "assets/KeyTable.h"

#include <array>
#include <optional>

namespace scicalc {

// What a key's picture shows of it. The order is the store's: the states'
// pictures follow one another under the key's numbers.
enum class KeyPictureState {
    AtRest, // standing out, as every key is shown from start-up on
    Held,   // pressed in, while the left button holds the key
};

inline constexpr std::array kKeyPictureStates = {KeyPictureState::AtRest, KeyPictureState::Held};
inline constexpr int kKeyPictureStateCount = static_cast<int>(kKeyPictureStates.size());

// The key with Tag t has its pictures under (t + 1) * 10 and the numbers
// after it, one per state: 10, 11, 20, 21, ... and no others. A key's
// pictures share its tens, so there is room for ten states.
constexpr int KeyPictureNumber(int tag, KeyPictureState state) {
    return (tag + 1) * 10 + static_cast<int>(state);
}

struct KeyPicture {
    int tag;
    KeyPictureState state;
    friend constexpr bool operator==(const KeyPicture&, const KeyPicture&) = default;
};

// The key and state whose picture the store keeps under this number;
// nothing for a number that is no key picture's.
constexpr std::optional<KeyPicture> KeyPictureOf(int number) {
    for (int tag = 0; tag < kKeyCount; ++tag)
        for (KeyPictureState state : kKeyPictureStates)
            if (KeyPictureNumber(tag, state) == number)
                return KeyPicture{tag, state};
    return std::nullopt;
}

namespace key_picture_detail {

constexpr bool StatesInStoreOrder() {
    for (int i = 0; i < kKeyPictureStateCount; ++i)
        if (static_cast<int>(kKeyPictureStates[i]) != i)
            return false;
    return true;
}
static_assert(StatesInStoreOrder(), "kKeyPictureStates lists every state once, in order");
static_assert(kKeyPictureStateCount <= 10, "a key's pictures must share its tens");

} // namespace key_picture_detail

} // namespace scicalc
