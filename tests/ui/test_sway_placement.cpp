// SPDX-License-Identifier: GPL-3.0-or-later
// What the program reads of sway's tree (its windows, their places and
// their workspaces) and where it puts a box over its parent. The moves
// themselves are seen under the real sway (tests/desktops/test_sway.cpp).

#include "ui/SwayPlacement.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace scicalc {
namespace {

// A tree as sway 1.7 and 1.10 give it, cut to what matters: the
// scratchpad's output and workspace, two outputs side by side (the second
// with a panel of 30 pixels at its top), a tiled window of another
// program, and two floating windows of ours, one inside a tiled split.
const char* const kTree = R"({
  "id": 1, "type": "root", "rect": {"x": 0, "y": 0, "width": 3200, "height": 1024},
  "nodes": [
    {"id": 2, "type": "output", "name": "__i3", "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
     "nodes": [{"id": 3, "type": "workspace", "name": "__i3_scratch",
                "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
                "nodes": [], "floating_nodes": []}]},
    {"id": 4, "type": "output", "name": "HEADLESS-1",
     "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
     "nodes": [{"id": 5, "type": "workspace", "name": "1",
                "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
                "nodes": [{"id": 6, "type": "con", "name": "terminal", "pid": 77,
                           "shell": "xdg_shell", "app_id": "foot",
                           "rect": {"x": 0, "y": 0, "width": 1280, "height": 1024},
                           "window_rect": {"x": 2, "y": 2, "width": 1276, "height": 1020},
                           "nodes": [], "floating_nodes": []}],
                "floating_nodes": [
                  {"id": 9, "type": "floating_con", "name": "scicalc", "pid": 500,
                   "shell": "xdg_shell", "app_id": "io.github.scicalc.scicalc",
                   "rect": {"x": 198, "y": 148, "width": 230, "height": 308},
                   "window_rect": {"x": 2, "y": 2, "width": 226, "height": 304},
                   "nodes": [], "floating_nodes": []}]}]},
    {"id": 7, "type": "output", "name": "HEADLESS-2",
     "rect": {"x": 1280, "y": 0, "width": 1920, "height": 1080},
     "nodes": [{"id": 8, "type": "workspace", "name": "2",
                "rect": {"x": 1280, "y": 30, "width": 1920, "height": 1050},
                "nodes": [], "floating_nodes": [
                  {"id": 12, "type": "floating_con", "name": "scicalc", "pid": 500,
                   "shell": "xdg_shell", "app_id": "io.github.scicalc.scicalc",
                   "rect": {"x": 1500, "y": 300, "width": 304, "height": 130},
                   "window_rect": {"x": 2, "y": 24, "width": 300, "height": 104},
                   "nodes": [], "floating_nodes": []},
                  {"id": 11, "type": "floating_con", "name": "scicalc", "pid": 500,
                   "shell": "xdg_shell", "app_id": "io.github.scicalc.scicalc",
                   "rect": {"x": 1400, "y": 200, "width": 304, "height": 130},
                   "window_rect": {"x": 2, "y": 24, "width": 300, "height": 104},
                   "nodes": [], "floating_nodes": []}]}]}
  ]
})";

SwayLayout Layout() {
    return ReadSwayLayout(QJsonDocument::fromJson(kTree).object());
}

TEST(SwayLayout, EveryWindowWithItsSurfaceAndWorkspaceButNoScratchpad) {
    const SwayLayout layout = Layout();
    ASSERT_EQ(layout.windows.size(), 4u);
    const SwayContainer& main = layout.windows[1];
    EXPECT_EQ(main.id, 9);
    EXPECT_EQ(main.pid, 500);
    EXPECT_EQ(main.title, "scicalc");
    EXPECT_EQ(main.frame, QRect(198, 148, 230, 308));
    // window_rect is relative to the container.
    EXPECT_EQ(main.content, QRect(200, 150, 226, 304));
    EXPECT_EQ(main.workArea, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(layout.windows[2].workArea, QRect(1280, 30, 1920, 1050)); // less the panel
    EXPECT_EQ(layout.workAreas, (std::vector<QRect>{{0, 0, 1280, 1024}, {1280, 30, 1920, 1050}}));
}

TEST(SwayLayout, WhatIsNotATreeOfSwaysGivesNoWindows) {
    for (const char* text : {"[]", "{}", R"({"nodes": 3})", R"({"nodes": [1, "a", null]})"}) {
        SCOPED_TRACE(text);
        const SwayLayout layout = ReadSwayLayout(QJsonDocument::fromJson(text).object());
        EXPECT_TRUE(layout.windows.empty());
        EXPECT_TRUE(layout.workAreas.empty());
    }
}

TEST(FindSwayWindow, ByProcessTitleAndSizeTheNewestWhereSeveral) {
    const SwayLayout layout = Layout();
    const auto main = FindSwayWindow(layout.windows, 500, "scicalc", QSize(226, 304));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->id, 9);
    // The box carries the main window's title: told apart by its container.
    const auto box = FindSwayWindow(layout.windows, 500, "scicalc", std::nullopt, main->id);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->id, 12); // sway numbers containers as it makes them
    EXPECT_FALSE(FindSwayWindow(layout.windows, 501, "scicalc"));
    EXPECT_FALSE(FindSwayWindow(layout.windows, 77, "scicalc"));
    EXPECT_FALSE(FindSwayWindow(layout.windows, 500, "scicalc", QSize(226, 305)));
}

TEST(CentredOverParent, CentredAndKeptWhollyOnTheWorkArea) {
    const QRect workArea(1280, 30, 1920, 1050);
    const QSize box(300, 130);
    const struct {
        QRect parent;
        QPoint topLeft;
    } cases[] = {
        {{1500, 300, 230, 308}, {1465, 389}},  // centred
        {{1501, 301, 231, 309}, {1467, 390}},  // an odd difference: no drift
        {{1281, 31, 100, 100}, {1280, 30}},    // would stick out left and above
        {{3100, 1000, 230, 308}, {2900, 950}}, // right and below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parent.x() << "," << c.parent.y());
        EXPECT_EQ(CentredOverParent(c.parent, box, workArea), c.topLeft);
    }
    // Larger than the work area: its top-left corner stays on it.
    EXPECT_EQ(CentredOverParent({1500, 300, 230, 308}, QSize(2000, 1200), workArea),
              QPoint(1280, 30));
}

TEST(WorkAreaHolding, TheOutputUnderThePointOrTheFallback) {
    const std::vector<QRect> areas = Layout().workAreas;
    const QRect fallback(0, 0, 1280, 1024);
    EXPECT_EQ(WorkAreaHolding(areas, {1300, 500}, fallback), QRect(1280, 30, 1920, 1050));
    EXPECT_EQ(WorkAreaHolding(areas, {1279, 500}, fallback), fallback);
    EXPECT_EQ(WorkAreaHolding(areas, {1300, 10}, fallback), fallback); // in no work area
    EXPECT_EQ(WorkAreaHolding({}, {5, 5}, fallback), fallback);
}

} // namespace
} // namespace scicalc
