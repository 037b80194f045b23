// SPDX-License-Identifier: GPL-3.0-or-later
// The Wayland probe on real sockets of the test's own: a stand-in
// compositor that answers the registry as a compositor would, and sockets
// that are missing, stale, silent or speak something else.

#include "support/WaylandStandIn.h"
#include "ui/startup/DisplayProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace scicalc {
namespace {

using namespace std::chrono_literals;
using namespace scicalc::wayland;

TEST(WaylandProbe, ReadsTheGlobalsOfACompositor) {
    const Bytes shell = Global(3, "xdg_wm_base", 4);
    const Bytes half(shell.begin(), shell.begin() + 10), rest(shell.begin() + 10, shell.end());
    StandIn withShell(
        Answering({Join({Global(1, "wl_compositor", 5), Global(2, "wl_shm", 1)}), half, rest,
                   Join({CallbackDone(), Message(1, 1).Word(3).Done()})}));
    const WaylandAnswer answer = AskWaylandCompositor(withShell.Path(), 10s);
    EXPECT_EQ(answer.problem, "");
    EXPECT_TRUE(answer.offersXdgShell);

    // Only the xdg-shell base counts: not its older unstable version, and
    // not a global the registry announced after the list was complete.
    StandIn withoutShell(
        Answering({Join({Global(1, "wl_compositor", 5), Global(2, "zxdg_shell_v6", 1),
                         CallbackDone(), Global(3, "xdg_wm_base", 4)})}));
    const WaylandAnswer older = AskWaylandCompositor(withoutShell.Path(), 10s);
    EXPECT_EQ(older.problem, "");
    EXPECT_FALSE(older.offersXdgShell);
}

TEST(WaylandProbe, SaysWhyASocketIsNoCompositor) {
    const Bytes notWayland = {'H', 'T', 'T', 'P', '/', '1',  '.',
                              '1', ' ', '4', '0', '0', '\r', '\n'};
    // wl_display.error on the display: object, code, message.
    const Bytes error = Message(1, 0).Word(1).Word(0).String("invalid object").Done();
    // A global whose interface string runs past the message's end.
    Bytes truncated = Global(1, "wl_compositor", 5);
    truncated[12] = 200;
    struct Case {
        const char* name;
        StandIn::Peer peer;
        std::string problem;
    };
    const Case cases[] = {
        {"silent: it never accepts", nullptr, "it does not answer"},
        {"silent: it accepts and reads", Answering({}), "it does not answer"},
        {"it hangs up", [](int) {}, "it closed the connection without answering"},
        {"another protocol", Answering({notWayland}), "it does not speak the Wayland protocol"},
        {"a malformed global", Answering({truncated}), "it does not speak the Wayland protocol"},
        {"a protocol error", Answering({error}), "it refused the program's first requests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn(c.peer);
        EXPECT_EQ(AskWaylandCompositor(standIn.Path(), 300ms).problem, c.problem);
    }
}

TEST(WaylandProbe, SaysWhyASocketCannotBeReached) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string stale = folder.path().toStdString() + "/stale";
    // Left behind by a compositor that died: bound, never listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stale.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    EXPECT_EQ(AskWaylandCompositor(stale, 1s).problem, "no compositor listens on it");
    EXPECT_EQ(AskWaylandCompositor(folder.path().toStdString() + "/missing", 1s).problem,
              "no such socket");
    EXPECT_EQ(AskWaylandCompositor("/" + std::string(200, 'x'), 1s).problem,
              "the path is too long");
}

} // namespace
} // namespace scicalc
