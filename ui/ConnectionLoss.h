// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display connection's end, said in the program's own words.

namespace scicalc {

// From now on, when the connection to the Wayland compositor or the X
// server breaks (the compositor or the server has gone, or ended the
// connection), the program says so in one "scicalc: ..." line on standard
// error and exits with status 1, whatever it is doing: a box or the About
// window open, a drag under way. Qt would say it in its own words, once
// from each of its threads that notices, before ending the program itself.
// Installs a message handler in front of the one in place, and ignores the
// signal a write to a closed connection raises; the first call does, later
// ones do nothing.
void SayConnectionLossOnce();

} // namespace scicalc
