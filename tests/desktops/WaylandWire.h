// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few pieces of the Wayland wire format the tests' own clients need:
// a request written out, and messages read until an awaited one arrives.
// Written by hand so that the tests need no Wayland library.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace scicalc::desktops::wire {

using Bytes = std::vector<unsigned char>;

// The display is object 1; a client numbers the objects it makes, each new
// one the next number, and its first two are the registry and the callback
// of the round trip that lists the globals.
inline constexpr std::uint32_t kDisplay = 1, kRegistry = 2, kListCallback = 3;
inline constexpr std::uint16_t kDisplaySync = 0, kDisplayGetRegistry = 1, kRegistryBind = 0;

// One request in the wire format: object, size and opcode, arguments, in
// the machine's byte order; strings are their length with the terminator,
// then their bytes padded to a word.
class Request {
public:
    Request(std::uint32_t object, std::uint16_t opcode) : opcode_(opcode) { Word(object).Word(0); }
    Request& Word(std::uint32_t word) {
        // Grown and then copied into, rather than inserted into: GCC 12 at
        // -O3 takes an insert at the end of a vector still empty for an
        // overflow.
        const std::size_t at = bytes_.size();
        bytes_.resize(at + 4);
        std::memcpy(bytes_.data() + at, &word, 4);
        return *this;
    }
    Request& String(const std::string& text) {
        Word(std::uint32_t(text.size() + 1));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.resize(bytes_.size() + 4 - text.size() % 4, 0);
        return *this;
    }
    Bytes Done() {
        const std::uint32_t header = std::uint32_t(bytes_.size()) << 16 | opcode_;
        std::memcpy(&bytes_[4], &header, 4);
        return bytes_;
    }

private:
    Bytes bytes_;
    std::uint16_t opcode_;
};

inline std::uint32_t WordAt(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Reads messages until one of object and opcode arrives; false on a protocol
// error, a closed connection or the time running out. Every message read is
// passed to seen.
template <typename Seen>
bool ReadUntil(int fd, std::uint32_t object, std::uint16_t opcode, Seen seen) {
    Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        while (bytes.size() >= 8) {
            const std::uint32_t id = WordAt(&bytes[0]);
            const std::size_t size = WordAt(&bytes[4]) >> 16;
            const std::uint16_t code = WordAt(&bytes[4]) & 0xffff;
            if (size < 8)
                return false;
            if (bytes.size() < size)
                break;
            const Bytes arguments(bytes.begin() + 8, bytes.begin() + std::ptrdiff_t(size));
            bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
            if (id == kDisplay && code == 0) // wl_display.error
                return false;
            seen(id, code, arguments);
            if (id == object && code == opcode)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poller{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&poller, 1, int(left.count())) <= 0)
            return false;
        unsigned char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

// A connection to the compositor's socket (a full path), or -1.
inline int ConnectTo(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, const Bytes& message) {
    return send(fd, message.data(), message.size(), MSG_NOSIGNAL) == ssize_t(message.size());
}

// A global: its name to bind it by, and its version.
struct Global {
    std::uint32_t name = 0, version = 0;
};

// Asks a new connection for the compositor's globals, by interface; empty
// when the compositor did not list them in time.
inline std::optional<std::map<std::string, Global>> ListGlobals(int fd) {
    if (!SendAll(fd, Request(kDisplay, kDisplayGetRegistry).Word(kRegistry).Done()) ||
        !SendAll(fd, Request(kDisplay, kDisplaySync).Word(kListCallback).Done()))
        return std::nullopt;
    std::map<std::string, Global> globals;
    const bool listed = ReadUntil(
        fd, kListCallback, 0, [&](std::uint32_t id, std::uint16_t code, const Bytes& arguments) {
            if (id != kRegistry || code != 0 || arguments.size() < 12)
                return;
            const std::uint32_t length = WordAt(&arguments[4]);
            const std::size_t padded = (length + 3) & ~3u;
            if (length == 0 || 8 + padded + 4 > arguments.size())
                return;
            globals[std::string(reinterpret_cast<const char*>(&arguments[8]), length - 1)] = {
                WordAt(&arguments[0]), WordAt(&arguments[8 + padded])};
        });
    if (!listed)
        return std::nullopt;
    return globals;
}

// wl_registry.bind of a global as the object id, at version.
inline Bytes Bind(const std::string& interface, const Global& global, std::uint32_t version,
                  std::uint32_t id) {
    return Request(kRegistry, kRegistryBind)
        .Word(global.name)
        .String(interface)
        .Word(version)
        .Word(id)
        .Done();
}

} // namespace scicalc::desktops::wire
