// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared ground of the window tests: the application object, real pointer
// events through Qt's window-system entry (so Qt's own grab and double-click
// logic take part, as on a desktop), a recorder in place of the modal message
// box, and key pictures that say which number they are.

#include "assets/KeyPictures.h"
#include "assets/KeyTable.h"
#include "assets/Palette.h"
#include "engine/FaultText.h"
#include "engine/StringTable.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/PictureStore.h"
#include "ui/startup/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

QT_BEGIN_NAMESPACE
// Qt's entry for synthetic window-system events (what QTest drives).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false,
                                    ushort count = 1);
QT_END_NAMESPACE

namespace scicalc::test {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "scicalc";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // The offscreen platform has no window shapes and says so at every
    // window; the shape is checked on the region itself and on Xvfb.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains("does not support setting window masks") &&
                !text.contains("does not support raise()"))
                standard(type, context, text);
        });
    new Application(argc, argv);
}

inline void ShowAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents();
}

// Drives one window with pointer events. Positions are given in the
// window's coordinates as it stood when the driver was made, so they name
// fixed points of the screen, as a real pointer's do, even after the window
// has been moved.
class PointerDriver {
public:
    explicit PointerDriver(QWidget& window)
        : window_(window), origin_(window.windowHandle()->mapToGlobal(QPoint(0, 0))) {}

    void Press(Qt::MouseButton button, QPoint pos) {
        held_ |= button;
        Send(QEvent::MouseButtonPress, button, pos);
    }
    void Release(Qt::MouseButton button, QPoint pos) {
        held_ &= ~button;
        Send(QEvent::MouseButtonRelease, button, pos);
    }
    void Move(QPoint pos) { Send(QEvent::MouseMove, Qt::NoButton, pos); }
    void Click(Qt::MouseButton button, QPoint pos) {
        Press(button, pos);
        Release(button, pos);
    }
    // Two clicks close enough in time for Qt to see a double click.
    void DoubleClick(Qt::MouseButton button, QPoint pos) {
        quick_ = true;
        Click(button, pos);
        Click(button, pos);
        quick_ = false;
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint pos) {
        // Slow events by default, so that no two clicks make a double click.
        time_ += quick_ ? 10 : 2000;
        QWindow* handle = window_.windowHandle();
        const QPoint global = origin_ + pos;
        qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global, held_, button, type,
                            Qt::NoModifier, time_);
        QCoreApplication::processEvents();
    }

    QWidget& window_;
    QPoint origin_;
    Qt::MouseButtons held_;
    static inline int time_ = 100000;
    bool quick_ = false;
};

// Records the boxes the program would show, instead of opening them.
class MessageBoxRecorder {
public:
    MessageBoxRecorder() {
        SetMessageBoxHook([this](const MessageBoxRequest& box) { boxes.push_back(box); });
    }
    ~MessageBoxRecorder() { SetMessageBoxHook({}); }
    std::vector<MessageBoxRequest> boxes;
};

// Key pictures carrying their number, so a test can tell which one a key
// shows; numbers in failing make the load fault as a missing picture does.
class FakeKeyPictures {
public:
    std::set<int> failing;
    std::vector<int> loads;

    MainWindow::KeyPictureLoader Loader() {
        return [this](int number) {
            loads.push_back(number);
            if (failing.count(number))
                throw EResNotFound(number);
            const std::optional<KeyPicture> key = KeyPictureOf(number);
            const int width = key ? SkinOfTag(key->tag).Width : 0;
            QImage picture(width, kKeyHeight, QImage::Format_RGB888);
            picture.fill(QColor(number % 256, 128, 64));
            picture.setPixel(0, kKeyHeight - 1, OpaqueArgb(palette::kTransparent));
            picture.setText("number", QString::number(number));
            return picture;
        };
    }
    int LoadsOf(int number) const { return int(std::count(loads.begin(), loads.end(), number)); }
};

inline int PictureNumber(const PictureComponent* part) {
    const QString text = part->Picture().text("number");
    return text.isEmpty() ? -1 : text.toInt();
}

// What the error box shows for a fault with this message: the string
// table's text finished by the box's rule.
inline QString BoxText(std::string_view message) {
    return QString::fromStdString(ErrorBoxText(message));
}

// The error box's text for a key picture the store does not hold.
inline QString MissingPictureText(int number) {
    return BoxText(FormatResString(SResNotFound, std::to_string(number)));
}

// A text of the string table as the window shows it.
inline QString UiText(std::string_view text) {
    return QString::fromUtf8(text);
}

// A main window whose key actions are recorded rather than performed.
class RecordingMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    std::vector<int> pressed;
    std::function<void(int)> action; // runs after the record, if set

protected:
    void PressKey(int Tag) override {
        pressed.push_back(Tag);
        if (action)
            action(Tag);
    }
};

// A point in window coordinates given in a part's own coordinates.
inline QPoint At(const QWidget* part, int x, int y) {
    return part->geometry().topLeft() + QPoint(x, y);
}

} // namespace scicalc::test
