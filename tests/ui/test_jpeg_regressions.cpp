// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile JPEG data found by fuzzing the decoder, kept as regression cases:
// each must end in EJpegError, quickly and without a huge allocation.

#include "assets/PictureData.h"
#include "ui/JpegDecoder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scicalc {
namespace {

// A copy of one of our pictures whose frame header claims another size.
std::vector<unsigned char> WithClaimedSize(const pictures::JpegStream& stream, int width,
                                           int height) {
    std::vector<unsigned char> bytes(stream.bytes, stream.bytes + stream.size);
    std::size_t at = 2;
    while (at + 9 <= bytes.size() && bytes[at] == 0xFF) {
        const int marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            bytes[at + 5] = static_cast<unsigned char>(height >> 8);
            bytes[at + 6] = static_cast<unsigned char>(height);
            bytes[at + 7] = static_cast<unsigned char>(width >> 8);
            bytes[at + 8] = static_cast<unsigned char>(width);
            return bytes;
        }
        at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

// The fuzzer's find: a 203-byte stream whose frame header claimed
// 65496 x 65496 pixels made the decoder allocate a 12.9 GB image before
// reading any data. The same claim on either coding is refused up front.
TEST(JpegRegressions, AFrameClaimingGigabytesIsRefusedBeforeAnyAllocation) {
    for (const pictures::JpegStream* stream : {&pictures::kBackgroundJpeg, &pictures::kAboutJpeg}) {
        std::vector<unsigned char> bytes = WithClaimedSize(*stream, 65496, 65496);
        try {
            DecodeJpeg(bytes.data(), bytes.size());
            ADD_FAILURE() << "decoded a picture claiming 65496 x 65496";
        } catch (const EJpegError& fault) {
            EXPECT_NE(fault.Message.find("too large"), std::string::npos) << fault.Message;
        }
    }
}

} // namespace
} // namespace scicalc
