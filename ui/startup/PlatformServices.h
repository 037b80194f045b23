// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's platform services that a mouse-only calculator has no use for, left
// out before the application object would start them.

namespace scicalc {

// Call once, before the QApplication is constructed.
void LeaveOutUnusedPlatformServices();

} // namespace scicalc
