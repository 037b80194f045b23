// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pointer and a keyboard for a wlroots compositor that has no input
// devices of its own (sway on its headless back end): a Wayland client of
// the test that makes a virtual pointer (zwlr_virtual_pointer_v1) and a
// virtual keyboard (zwp_virtual_keyboard_v1) on the compositor's seat and
// moves, presses and types through them. The compositor handles their
// events as those of real devices: its interactive moves follow them, and
// the seat offers the client under test a pointer and a keyboard only
// while such devices exist.
//
// It needs no Wayland library: its few requests are written in the
// protocol's wire format, and of the events it reads only the globals, the
// end of a round trip and a protocol error.

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scicalc::desktops {

// Linux input event codes (linux/input-event-codes.h).
inline constexpr std::uint32_t kLeftButton = 0x110, kRightButton = 0x111, kMiddleButton = 0x112;
inline constexpr std::uint32_t kKeyLeftCtrl = 29, kKeyC = 46, kKeyEnter = 28, kKeyEscape = 1;

class VirtualInput {
public:
    // Connects to the compositor's socket (a full path) and makes both
    // devices; layout is the size of the compositor's layout in logical
    // pixels, which absolute pointer positions are given against. Empty,
    // with *why filled in, when the compositor lacks either protocol or
    // does not answer within a few seconds.
    static std::unique_ptr<VirtualInput> Connect(const std::string& socketPath, QSize layout,
                                                 std::string* why);
    ~VirtualInput();
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;

    // The pointer to a point of the layout, in logical pixels.
    void MoveTo(QPoint position);
    void Press(std::uint32_t button);
    void Release(std::uint32_t button);
    // A press and release at a point.
    void Click(QPoint position, std::uint32_t button = kLeftButton);
    // One key pressed and released with Ctrl held.
    void ControlKey(std::uint32_t key);
    void Key(std::uint32_t key);
    // Waits (bounded) until the compositor has handled everything sent so
    // far; false when it answered with an error or not at all.
    bool RoundTrip();

private:
    VirtualInput() = default;
    void Send(const std::vector<unsigned char>& message, int fd = -1);
    void Discard();
    std::uint32_t Now() const;

    int socket_ = -1;
    QSize layout_;
    std::uint32_t nextCallback_ = 0;
};

} // namespace scicalc::desktops
