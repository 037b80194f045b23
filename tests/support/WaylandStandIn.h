// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stand-in Wayland compositor for tests: a socket in a folder of its own
// whose peer takes one connection and answers the first requests with the
// bytes a test gives, written in the protocol's wire format.

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace scicalc::wayland {

using Bytes = std::vector<unsigned char>;

// One message of the wire format: object, size and opcode, arguments, all
// in the machine's byte order; a string is its length with the terminator,
// then its bytes, padded to a word.
struct Message {
    Bytes bytes;
    std::uint16_t opcode;
    // The header's second word is filled in by Done, once the size is known.
    Message(std::uint32_t object, std::uint16_t code) : opcode(code) {
        Word(object);
        Word(0);
    }
    Message& Word(std::uint32_t word) {
        bytes.resize(bytes.size() + 4);
        std::memcpy(&bytes[bytes.size() - 4], &word, 4);
        return *this;
    }
    Message& String(const std::string& text) {
        Word(std::uint32_t(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.resize(bytes.size() + 4 - text.size() % 4, 0);
        return *this;
    }
    Bytes Done() {
        const std::uint32_t header = std::uint32_t(bytes.size()) << 16 | opcode;
        std::memcpy(&bytes[4], &header, 4);
        return bytes;
    }
};

inline Bytes Global(std::uint32_t name, const std::string& interface, std::uint32_t version) {
    return Message(2, 0).Word(name).String(interface).Word(version).Done();
}
inline Bytes CallbackDone() {
    return Message(3, 0).Word(1).Done();
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a client sends to begin: wl_display.get_registry (new id 2), then
// wl_display.sync (new id 3).
inline const Bytes kFirstRequests =
    Join({Message(1, 1).Word(2).Done(), Message(1, 0).Word(3).Done()});

// A socket in a folder of its own, with a peer that takes one connection and
// behaves as told with it.
class StandIn {
public:
    using Peer = std::function<void(int connection)>;
    explicit StandIn(Peer peer) {
        path_ = Folder() + "/" + Name();
        listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        EXPECT_EQ(bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listening_, 4), 0);
        if (peer)
            peer_ = std::thread([this, peer] {
                const int connection = accept(listening_, nullptr, nullptr);
                if (connection < 0)
                    return;
                connected_ = true;
                peer(connection);
                close(connection);
            });
    }
    ~StandIn() {
        shutdown(listening_, SHUT_RDWR);
        if (peer_.joinable())
            peer_.join();
        close(listening_);
    }
    const std::string& Path() const { return path_; }
    // For XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
    std::string Folder() const { return folder_.path().toStdString(); }
    static std::string Name() { return "wayland-test"; }
    // Whether a client has connected.
    bool Connected() const { return connected_; }

private:
    QTemporaryDir folder_;
    std::string path_;
    int listening_ = -1;
    std::atomic<bool> connected_ = false;
    std::thread peer_;
};

// Reads what the client sends first and checks it, then sends each reply
// in turn, as separate writes.
inline StandIn::Peer Answering(std::vector<Bytes> replies) {
    return [replies](int connection) {
        Bytes received(kFirstRequests.size());
        std::size_t got = 0;
        while (got < received.size()) {
            const ssize_t n = read(connection, received.data() + got, received.size() - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        EXPECT_EQ(received, kFirstRequests);
        for (const Bytes& reply : replies) {
            EXPECT_EQ(write(connection, reply.data(), reply.size()), ssize_t(reply.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // to arrive in pieces
        }
        char drain[64];
        while (read(connection, drain, sizeof drain) > 0) {
        }
    };
}

// Whether Qt's own Wayland platform plugin is installed; without it the
// program never tries Wayland unless told to.
inline bool QtWaylandPluginInstalled() {
    const std::string file = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() +
                             "/platforms/libqwayland-generic.so";
    return access(file.c_str(), F_OK) == 0;
}

} // namespace scicalc::wayland
