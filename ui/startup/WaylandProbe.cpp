// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/WaylandProbe.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace scicalc {
namespace {

// The wire format: every message is its object's id, then its size in bytes
// (header included) in the upper half and its opcode in the lower half of
// one word, then its arguments, all in the machine's own byte order. The
// client names its new objects itself, from 2 on; 1 is the display.
constexpr std::uint32_t kDisplay = 1, kRegistry = 2, kCallback = 3;
constexpr std::uint32_t kSyncRequest = 0, kGetRegistryRequest = 1;
constexpr std::uint32_t kDisplayError = 0, kDisplayDeleteId = 1;
constexpr std::uint32_t kRegistryGlobal = 0, kRegistryGlobalRemove = 1;
constexpr std::uint32_t kCallbackDone = 0;
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kLargestMessage = 4096; // libwayland's own limit

constexpr const char* kNotWayland = "it does not speak the Wayland protocol";

class Socket {
public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

void PutWord(std::vector<unsigned char>& bytes, std::uint32_t word) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&word);
    bytes.insert(bytes.end(), raw, raw + sizeof word);
}

std::uint32_t WordAt(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// wl_display.get_registry, then wl_display.sync: the callback's "done"
// comes after every global the registry announces.
std::vector<unsigned char> Requests() {
    std::vector<unsigned char> bytes;
    for (const auto& [opcode, newId] :
         {std::pair{kGetRegistryRequest, kRegistry}, std::pair{kSyncRequest, kCallback}}) {
        PutWord(bytes, kDisplay);
        PutWord(bytes, (12u << 16) | opcode);
        PutWord(bytes, newId);
    }
    return bytes;
}

// The interface name a wl_registry.global event announces, false when its
// arguments are not well-formed: name, string (its length with the
// terminator, then its bytes padded to a word), version.
bool GlobalInterface(const unsigned char* arguments, std::size_t size, std::string_view& name) {
    if (size < 12)
        return false;
    const std::uint32_t length = WordAt(arguments + 4);
    const std::size_t padded = (std::size_t(length) + 3) & ~std::size_t(3);
    if (length == 0 || 8 + padded + 4 != size || arguments[8 + length - 1] != '\0')
        return false;
    name = std::string_view(reinterpret_cast<const char*>(arguments + 8), length - 1);
    return true;
}

enum class Reading { Incomplete, Finished, Malformed, ProtocolError };

// Goes through the complete messages at the front of bytes, noting what the
// registry offers; removes them.
Reading ReadMessages(std::vector<unsigned char>& bytes, WaylandAnswer& answer) {
    std::size_t at = 0;
    Reading reading = Reading::Incomplete;
    while (reading == Reading::Incomplete && bytes.size() - at >= kHeaderBytes) {
        const std::uint32_t object = WordAt(&bytes[at]);
        const std::uint32_t sizeAndOpcode = WordAt(&bytes[at + 4]);
        const std::size_t size = sizeAndOpcode >> 16;
        const std::uint32_t opcode = sizeAndOpcode & 0xffff;
        if (size < kHeaderBytes || size % 4 != 0 || size > kLargestMessage)
            return Reading::Malformed;
        if (bytes.size() - at < size)
            break;
        const unsigned char* arguments = &bytes[at + kHeaderBytes];
        const std::size_t argumentBytes = size - kHeaderBytes;
        const bool oneWord = argumentBytes == 4;
        std::string_view interface;
        if (object == kDisplay && opcode == kDisplayError)
            reading = Reading::ProtocolError;
        else if (object == kRegistry && opcode == kRegistryGlobal &&
                 GlobalInterface(arguments, argumentBytes, interface))
            answer.offersXdgShell = answer.offersXdgShell || interface == "xdg_wm_base";
        else if (object == kCallback && opcode == kCallbackDone && oneWord)
            reading = Reading::Finished;
        else if (!(object == kDisplay && opcode == kDisplayDeleteId && oneWord) &&
                 !(object == kRegistry && opcode == kRegistryGlobalRemove && oneWord))
            return Reading::Malformed;
        at += size;
    }
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(at));
    return reading;
}

std::string ConnectProblem(int error) {
    switch (error) {
    case ENOENT:
        return "no such socket";
    case ECONNREFUSED:
        return "no compositor listens on it";
    case EAGAIN:
        return "it does not answer"; // its queue of connections is full
    default:
        return std::strerror(error);
    }
}

} // namespace

WaylandAnswer AskWaylandCompositor(const std::string& socketPath,
                                   std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return {"the path is too long"};
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const Socket connection;
    if (connection.Fd() < 0)
        return {std::strerror(errno)};
    if (connect(connection.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {ConnectProblem(errno)};

    // Two requests of twelve bytes each fit in any fresh socket's buffer.
    const std::vector<unsigned char> requests = Requests();
    if (send(connection.Fd(), requests.data(), requests.size(), MSG_NOSIGNAL) !=
        ssize_t(requests.size()))
        return {"it closed the connection without answering"};

    WaylandAnswer answer;
    std::vector<unsigned char> received;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{connection.Fd(), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&readable, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {"it does not answer"};
        unsigned char chunk[4096];
        const ssize_t got = recv(connection.Fd(), chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return {"it closed the connection without answering"};
        received.insert(received.end(), chunk, chunk + got);
        switch (ReadMessages(received, answer)) {
        case Reading::Incomplete:
            break;
        case Reading::Finished:
            return answer;
        case Reading::Malformed:
            return {kNotWayland};
        case Reading::ProtocolError:
            return {"it refused the program's first requests"};
        }
    }
}

} // namespace scicalc
