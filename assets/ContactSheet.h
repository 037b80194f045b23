// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One picture of the whole skin, for people: every key's pictures, one per
// state side by side, enlarged four times under their numbers, then the
// background, the assembled calculator and the icons.

#include "assets/SourceWriter.h"

#include <QImage>
#include <vector>

namespace scicalc::art {

QImage DrawContactSheet(const std::vector<NamedPicture>& keys, const QImage& background,
                        const QImage& assembled, const std::vector<QImage>& icons);

} // namespace scicalc::art
