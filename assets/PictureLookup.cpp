// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PictureData.h"

namespace scicalc::pictures {

// Walks the table in order and returns a pointer to the first matching entry itself.
const RawPicture* FindKeyPicture(int number) {
    for (int i = 0; i < kKeyPictureCount; ++i)
        if (kKeyPictures[i].number == number)
            return &kKeyPictures[i];
    return nullptr;
}

} // namespace scicalc::pictures
