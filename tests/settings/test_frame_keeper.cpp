// Keeping the stored outer frame while the window manager settles the frame, on an X server of
// the test's own with no window manager: the test tells the frame's margins itself, as a window
// manager does (_NET_FRAME_EXTENTS), and changes them after the window was placed, as GNOME 48
// does at monitor scale 2.
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "settings/qt/frame_keeper.h"
#include "settings/qt/window_placement.h"

namespace {

// The test's own connection, which plays the window manager's part.
xcb_connection_t* X = nullptr;

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(X, xcb_intern_atom(X, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

void SetProperty(xcb_window_t window, const char* name, xcb_atom_t type,
                 const std::vector<uint32_t>& values) {
    xcb_change_property(X, XCB_PROP_MODE_REPLACE, window, Atom(name), type, 32,
                        static_cast<uint32_t>(values.size()), values.data());
    xcb_flush(X);
}

// Says on the root window, as a window manager does, that frame margins are told.
bool AnnounceFrameExtents() {
    X = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(X)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;
    SetProperty(root, "_NET_SUPPORTED", XCB_ATOM_ATOM, {Atom("_NET_FRAME_EXTENTS")});
    free(xcb_get_input_focus_reply(X, xcb_get_input_focus(X), nullptr));  // done before Qt asks
    return true;
}

// A title bar of that height, and no other border.
void SetTitleBar(QWidget& window, uint32_t height) {
    SetProperty(static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL,
                {0, 0, height, 0});  // left, right, top, bottom
}

constexpr int SmallTitle = 20, FullTitle = 39;  // GNOME 48 at scale 2: first, a moment later
const QRect Stored(100, 80, 400, 300);

}  // namespace

class TestFrameKeeper : public QObject {
    Q_OBJECT
  private slots:
    void marginsChangedLaterKeepTheOuterFrame_data();
    void marginsChangedLaterKeepTheOuterFrame();
};

void TestFrameKeeper::marginsChangedLaterKeepTheOuterFrame_data() {
    QTest::addColumn<int>("keepMs");
    QTest::addColumn<QSize>("userSize");  // a size the user gives the window first; empty: none
    QTest::addColumn<int>("waitMs");      // before the title bar grows
    QTest::addColumn<int>("height");      // the window's height at the end
    QTest::newRow("title bar grows while kept")
        << 5000 << QSize() << 200 << Stored.height() - FullTitle;
    QTest::newRow("resized by the user first") << 5000 << QSize(350, 250) << 200 << 250;
    QTest::newRow("title bar grows after the time")
        << 300 << QSize() << 600 << Stored.height() - SmallTitle;
}

void TestFrameKeeper::marginsChangedLaterKeepTheOuterFrame() {
    QFETCH(int, keepMs);
    QFETCH(QSize, userSize);
    QFETCH(int, waitMs);
    QFETCH(int, height);
    QWidget window;
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetTitleBar(window, SmallTitle);
    QTRY_COMPARE(window.windowHandle()->frameMargins(), QMargins(0, SmallTitle, 0, 0));
    PlaceWindowFrame(&window, Stored);
    QTRY_COMPARE(window.height(), Stored.height() - SmallTitle);
    QTest::qWait(100);  // the X server's answers to the placement are in

    KeepWindowFrame(&window, Stored, keepMs);
    if (!userSize.isEmpty()) {
        window.resize(userSize);
        QTRY_COMPARE(window.size(), userSize);
    }
    QTest::qWait(waitMs);
    SetTitleBar(window, FullTitle);
    QTRY_COMPARE(window.windowHandle()->frameMargins(), QMargins(0, FullTitle, 0, 0));
    QTest::qWait(300);  // several of the keeper's looks
    QCOMPARE(window.height(), height);
    if (height == Stored.height() - FullTitle) QCOMPARE(OuterFrame(&window).size(), Stored.size());
}

int main(int argc, char** argv) {
    // Before Qt reads, at its start, what the window manager supports.
    if (!AnnounceFrameExtents()) {
        fprintf(stderr, "test_frame_keeper: no X server (DISPLAY)\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestFrameKeeper test;
    const int failed = QTest::qExec(&test, argc, argv);
    xcb_disconnect(X);
    return failed;
}

#include "test_frame_keeper.moc"
