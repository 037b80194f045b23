// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a task bar of a wlroots compositor (waybar's, sfwbar's) lists: the
// compositor's own list of windows, as it gives it to such a client through
// zwlr_foreign_toplevel_manager_v1, with each window's title, app id and,
// where the compositor says so, the window it belongs to (the protocol's
// version 3 "parent"). A task bar shows an entry for each window without
// a parent.

#include <optional>
#include <string>
#include <vector>

namespace scicalc::desktops {

struct TaskBarEntry {
    std::string title, appId;
    bool hasParent = false;
};

// The list, read once through a connection of its own to the socket (a
// full path); empty, with *why filled in, when the compositor offers no
// such list or does not answer in time.
std::optional<std::vector<TaskBarEntry>> TaskBarEntries(const std::string& socketPath,
                                                        std::string* why);

} // namespace scicalc::desktops
