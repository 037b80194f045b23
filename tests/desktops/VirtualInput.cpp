// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktops/VirtualInput.h"

#include "desktops/WaylandWire.h"

#include <chrono>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace scicalc::desktops {
namespace {

using namespace wire;

// Object ids: the display is 1; the client numbers the objects it makes,
// each new one the next number: the registry, the first round trip's
// callback, the bound globals, the devices, then one callback for each
// further round trip.
constexpr std::uint32_t kSeat = 4, kPointerManager = 5, kKeyboardManager = 6, kPointer = 7,
                        kKeyboard = 8, kFirstCallback = 9;

// Opcodes of the requests used.
constexpr std::uint16_t kCreateVirtualPointer = 0, kCreateVirtualKeyboard = 0;
constexpr std::uint16_t kPointerMotionAbsolute = 1, kPointerButton = 2, kPointerFrame = 4;
constexpr std::uint16_t kKeyboardKeymap = 0, kKeyboardKey = 1, kKeyboardModifiers = 2;

constexpr std::uint32_t kKeymapFormatXkbV1 = 1;
// The Control modifier's bit in the keymap below (the core modifiers'
// order: Shift, Lock, Control, ...).
constexpr std::uint32_t kControlMask = 1u << 2;

// A keymap by names, as the compositor's own would be: the compositor and
// the client compile it from the machine's keyboard data.
constexpr char kKeymap[] = "xkb_keymap {\n"
                           "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                           "  xkb_types { include \"complete\" };\n"
                           "  xkb_compat { include \"complete\" };\n"
                           "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                           "};\n";

} // namespace

std::unique_ptr<VirtualInput> VirtualInput::Connect(const std::string& socketPath, QSize layout,
                                                    std::string* why) {
    std::unique_ptr<VirtualInput> input(new VirtualInput);
    input->layout_ = layout;
    input->nextCallback_ = kFirstCallback;
    input->socket_ = ConnectTo(socketPath);
    if (input->socket_ < 0) {
        *why = "cannot connect to " + socketPath + ": " + std::strerror(errno);
        return nullptr;
    }
    auto globals = ListGlobals(input->socket_);
    if (!globals) {
        *why = "the compositor did not list its globals";
        return nullptr;
    }
    for (const char* needed :
         {"wl_seat", "zwlr_virtual_pointer_manager_v1", "zwp_virtual_keyboard_manager_v1"})
        if (!globals->count(needed)) {
            *why = std::string("the compositor does not offer ") + needed;
            return nullptr;
        }
    for (const auto& [interface, id] :
         {std::pair{"wl_seat", kSeat},
          std::pair{"zwlr_virtual_pointer_manager_v1", kPointerManager},
          std::pair{"zwp_virtual_keyboard_manager_v1", kKeyboardManager}})
        input->Send(Bind(interface, (*globals)[interface], 1, id));
    input->Send(Request(kPointerManager, kCreateVirtualPointer).Word(kSeat).Word(kPointer).Done());
    input->Send(
        Request(kKeyboardManager, kCreateVirtualKeyboard).Word(kSeat).Word(kKeyboard).Done());

    // The keymap goes as a file descriptor beside its request.
    const int keymap = memfd_create("scicalc-test-keymap", MFD_CLOEXEC);
    const std::size_t keymapSize = sizeof kKeymap; // with its terminator
    if (keymap < 0 || write(keymap, kKeymap, keymapSize) != ssize_t(keymapSize)) {
        *why = "no keymap file";
        return nullptr;
    }
    input->Send(Request(kKeyboard, kKeyboardKeymap)
                    .Word(kKeymapFormatXkbV1)
                    .Word(std::uint32_t(keymapSize))
                    .Done(),
                keymap);
    close(keymap);
    if (!input->RoundTrip()) {
        *why = "the compositor refused the virtual pointer or keyboard";
        return nullptr;
    }
    return input;
}

VirtualInput::~VirtualInput() {
    if (socket_ >= 0)
        close(socket_);
}

void VirtualInput::Send(const Bytes& message, int fd) {
    iovec part{const_cast<unsigned char*>(message.data()), message.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(passed), &fd, sizeof(int));
    }
    (void)sendmsg(socket_, &header, MSG_NOSIGNAL);
    Discard();
}

// The compositor's few events to this client (the seat's capabilities,
// deleted ids) are of no interest once connected, but are read away so
// that they never fill the connection.
void VirtualInput::Discard() {
    unsigned char chunk[4096];
    while (recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
    }
}

bool VirtualInput::RoundTrip() {
    const std::uint32_t callback = nextCallback_++;
    Bytes request = Request(kDisplay, kDisplaySync).Word(callback).Done();
    if (send(socket_, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return false;
    return ReadUntil(socket_, callback, 0, [](std::uint32_t, std::uint16_t, const Bytes&) {});
}

std::uint32_t VirtualInput::Now() const {
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

void VirtualInput::MoveTo(QPoint position) {
    Send(Request(kPointer, kPointerMotionAbsolute)
             .Word(Now())
             .Word(std::uint32_t(position.x()))
             .Word(std::uint32_t(position.y()))
             .Word(std::uint32_t(layout_.width()))
             .Word(std::uint32_t(layout_.height()))
             .Done());
    Send(Request(kPointer, kPointerFrame).Done());
    RoundTrip();
}

void VirtualInput::Press(std::uint32_t button) {
    Send(Request(kPointer, kPointerButton).Word(Now()).Word(button).Word(1).Done());
    Send(Request(kPointer, kPointerFrame).Done());
    RoundTrip();
}

void VirtualInput::Release(std::uint32_t button) {
    Send(Request(kPointer, kPointerButton).Word(Now()).Word(button).Word(0).Done());
    Send(Request(kPointer, kPointerFrame).Done());
    RoundTrip();
}

void VirtualInput::Click(QPoint position, std::uint32_t button) {
    MoveTo(position);
    // A moment between the events, as a hand gives them: the client reads
    // the pointer's entry before the press.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Press(button);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Release(button);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void VirtualInput::Key(std::uint32_t key) {
    Send(Request(kKeyboard, kKeyboardKey).Word(Now()).Word(key).Word(1).Done());
    Send(Request(kKeyboard, kKeyboardKey).Word(Now()).Word(key).Word(0).Done());
    RoundTrip();
}

void VirtualInput::ControlKey(std::uint32_t key) {
    // A virtual keyboard's modifiers are what it says they are, not what
    // its keys would make them.
    const auto modifiers = [&](std::uint32_t depressed) {
        Send(Request(kKeyboard, kKeyboardModifiers).Word(depressed).Word(0).Word(0).Word(0).Done());
    };
    Send(Request(kKeyboard, kKeyboardKey).Word(Now()).Word(kKeyLeftCtrl).Word(1).Done());
    modifiers(kControlMask);
    Key(key);
    Send(Request(kKeyboard, kKeyboardKey).Word(Now()).Word(kKeyLeftCtrl).Word(0).Done());
    modifiers(0);
    RoundTrip();
}

} // namespace scicalc::desktops
