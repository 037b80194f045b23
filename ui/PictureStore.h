// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures. Everything is compiled into the executable;
// nothing is read from a file.

#include "engine/Faults.h"

#include <QImage>

namespace scicalc {

// A picture number the store does not hold: "Ressource %s non trouvée".
class EResNotFound : public Exception {
public:
    explicit EResNotFound(int number);
};

// Key picture by number (KeyPictureNumber in assets/KeyPictures.h). 24-bit
// RGB, the palette's transparent colour where transparent. The image shares
// the program's static pixel data, so a load neither decodes nor copies.
// Throws EResNotFound for any other number.
QImage LoadKeyPicture(int number);

enum class ChromeIcon { Close, Minimize, About };

// 16 x 16, 24-bit, the transparent colour around the button.
QImage LoadChromeIcon(ChromeIcon icon);

// The main window's background (226 x 304), decoded from its embedded
// progressive JPEG.
QImage LoadBackgroundPicture();

// Decodes the background ahead of its load, on the calling thread: the next
// LoadBackgroundPicture() takes that picture, or rethrows the fault its
// decoding raised, instead of decoding again. Start-up runs it on a helper
// thread while Qt starts; the two calls must not overlap.
void PrefetchBackgroundPicture();

// The About window's picture (1000 x 528), decoded from its embedded
// baseline JPEG.
QImage LoadAboutPicture();

// The device pixels a picture of this size covers when its top-left corner
// lies at place in its window (logical pixels) at this device pixel ratio:
// from the nearest device pixel to place to the one nearest to its far corner.
QRect DeviceRectOf(QPoint place, QSize size, double ratio);

// A picture loaded from this store, drawn anew by the drawing program's code
// for the device pixels DeviceRectOf gives, so that at a fractional ratio
// every device pixel is a colour of our own drawing and no picture is
// resampled. A picture the store did not load (a test's stand-in) has each
// device pixel take the colour of the picture pixel under its centre.
// RGB888.
QImage DrawForDevicePixels(const QImage& picture, QPoint place, double ratio);

} // namespace scicalc
