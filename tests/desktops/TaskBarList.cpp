// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktops/TaskBarList.h"

#include "desktops/WaylandWire.h"

#include <algorithm>
#include <map>

namespace scicalc::desktops {
namespace {

using namespace wire;

constexpr std::uint32_t kManager = 4, kDoneCallback = 5;
constexpr std::uint16_t kManagerToplevel = 0;
constexpr std::uint16_t kHandleTitle = 0, kHandleAppId = 1, kHandleParent = 7;
constexpr char kInterface[] = "zwlr_foreign_toplevel_manager_v1";

std::string StringArgument(const Bytes& arguments) {
    if (arguments.size() < 4)
        return "";
    const std::uint32_t length = WordAt(&arguments[0]);
    if (length == 0 || 4 + length > arguments.size())
        return "";
    return std::string(reinterpret_cast<const char*>(&arguments[4]), length - 1);
}

class Connection {
public:
    explicit Connection(const std::string& path) : fd_(ConnectTo(path)) {}
    ~Connection() {
        if (fd_ >= 0)
            close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::vector<TaskBarEntry>> TaskBarEntries(const std::string& socketPath,
                                                        std::string* why) {
    const Connection connection(socketPath);
    if (connection.Fd() < 0) {
        *why = "cannot connect to " + socketPath;
        return std::nullopt;
    }
    const auto globals = ListGlobals(connection.Fd());
    if (!globals || !globals->count(kInterface)) {
        *why = globals ? "the compositor keeps no list of windows for task bars"
                       : "the compositor did not list its globals";
        return std::nullopt;
    }
    // The manager announces every window at once when bound, each with its
    // details; a round trip after the bind has them all.
    const Global& manager = globals->at(kInterface);
    if (!SendAll(connection.Fd(),
                 Bind(kInterface, manager, std::min(manager.version, 3u), kManager)) ||
        !SendAll(connection.Fd(), Request(kDisplay, kDisplaySync).Word(kDoneCallback).Done())) {
        *why = "the compositor closed the connection";
        return std::nullopt;
    }
    std::map<std::uint32_t, TaskBarEntry> entries;
    const bool read =
        ReadUntil(connection.Fd(), kDoneCallback, 0,
                  [&](std::uint32_t id, std::uint16_t code, const Bytes& arguments) {
                      if (id == kManager && code == kManagerToplevel && arguments.size() >= 4)
                          entries[WordAt(&arguments[0])];
                      else if (!entries.count(id))
                          return;
                      else if (code == kHandleTitle)
                          entries[id].title = StringArgument(arguments);
                      else if (code == kHandleAppId)
                          entries[id].appId = StringArgument(arguments);
                      else if (code == kHandleParent && arguments.size() >= 4)
                          entries[id].hasParent = WordAt(&arguments[0]) != 0;
                  });
    if (!read) {
        *why = "the compositor did not give its list of windows";
        return std::nullopt;
    }
    std::vector<TaskBarEntry> list;
    for (const auto& [id, entry] : entries)
        list.push_back(entry);
    return list;
}

} // namespace scicalc::desktops
