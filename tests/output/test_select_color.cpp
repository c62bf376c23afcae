// SELECTCOLOR: the colour dialog driven from a timer, its result, custom colours and position.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "settings/colors.h"
#include "settings/qt/toolkit_settings.h"
#include "settings/select_color.h"

namespace {

// Runs SELECTCOLOR(value) while `act` handles the open dialog once it is up.
int32_t SelectWith(int32_t value, const std::function<void(QColorDialog*)>& act,
                   bool* seen = nullptr) {
    QTimer::singleShot(100, [act, seen] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (seen) *seen = dialog != nullptr;
        if (dialog) act(dialog);
    });
    return SELECTCOLOR(value);
}

void Accept(QColorDialog* dialog) {
    dialog->accept();
}
void Reject(QColorDialog* dialog) {
    dialog->reject();
}

}  // namespace

class TestSelectColor : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup() { MainWindow = nullptr; }
    void resultOfEachEnding();
    void opensOnTheMaskedColour();
    void customColoursCarryOver();
    void untouchedCustomColoursKeepTheirStoredValues();
    void opensBesideTheMainWindow();
    void leavesTheMainWindowsControlsWithoutWindowsOfTheirOwn();
    void keepsNothingOutsideTheSettingsFile();

  private:
    std::unique_ptr<QWidget> window_;
    QTemporaryDir home_;
};

void TestSelectColor::initTestCase() {
    // On a themed desktop the theme's plugin must really be loaded, or the run proves nothing.
    const QByteArray plugin = qgetenv("TARNEL_EXPECT_PLUGIN");
    if (!plugin.isEmpty()) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(maps.readAll().contains(plugin), plugin.constData());
    }
    // Where Qt would keep user settings of its own.
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toLocal8Bit());
    KeepToolkitSettingsOut();  // as the program does at start-up
}

void TestSelectColor::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->move(150, 120);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    MainWindow = window_.get();
    CustomColors.fill(0xFFFFFF);
}

void TestSelectColor::resultOfEachEnding() {
    struct Case {
        const char* name;
        int32_t given;
        std::function<void(QColorDialog*)> act;
        int32_t expected;
    };
    const Case cases[] = {
        // OK without a change gives the initial colour, the top byte cleared.
        {"OK on -1", -1, Accept, 16777215},
        {"OK on a top byte", 0x7F123456, Accept, 0x123456},
        {"OK on a choice", 0xFF0000,
         [](QColorDialog* d) {
             d->setCurrentColor(QColor(0x12, 0x34, 0x56));
             d->accept();
         },
         0x563412},
        // Anything but OK gives the value back, all 32 bits.
        {"Cancel on -1", -1, Reject, -1},
        {"Cancel after a choice", 0x7F123456,
         [](QColorDialog* d) {
             d->setCurrentColor(QColor(1, 2, 3));
             d->reject();
         },
         0x7F123456},
        {"close box", 0x00FFFF, [](QColorDialog* d) { d->close(); }, 0x00FFFF},
    };
    for (const Case& c : cases) {
        bool seen = false;
        const int32_t result = SelectWith(c.given, c.act, &seen);
        QVERIFY2(seen, c.name);
        QVERIFY2(result == c.expected,
                 qPrintable(QStringLiteral("%1: %2").arg(c.name).arg(result, 0, 16)));
    }
}

void TestSelectColor::opensOnTheMaskedColour() {
    // 0x00BBGGRR: red in the low byte.
    QColor initial;
    bool modalToMain = false;
    SelectWith(0x55336699, [&](QColorDialog* d) {
        initial = d->currentColor();
        modalToMain = d->isModal() && d->parentWidget() == MainWindow;
        d->reject();
    });
    QCOMPARE(initial, QColor(0x99, 0x66, 0x33));
    QCOMPARE(QByteArray(LastProcedure), QByteArray("SELECTCOLOR"));
    QVERIFY(modalToMain);
}

void TestSelectColor::customColoursCarryOver() {
    CustomColors[5] = 0x0000FF;
    QColor offered;
    // The user adds a colour to the custom colours and then cancels.
    SelectWith(0xFF0000, [&](QColorDialog* d) {
        offered = QColorDialog::customColor(5);
        d->setCurrentColor(QColor(10, 20, 30));
        const auto buttons = d->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
            if (b->text().contains(QStringLiteral("Custom"))) b->click();
        d->reject();
    });
    QCOMPARE(offered, QColor(255, 0, 0));
    const int32_t added = 0x1E140A;
    const auto slot = std::find(CustomColors.begin(), CustomColors.end(), added);
    QVERIFY2(slot != CustomColors.end(), "the added colour is not in CustomColors");
    const int index = int(slot - CustomColors.begin());
    QCOMPARE(CustomColors[5], 0x0000FF);

    // The next dialog offers it, and what that dialog sets lands in the table too.
    QColor offeredNext;
    SelectWith(0x00FFFF, [&](QColorDialog* d) {
        offeredNext = QColorDialog::customColor(index);
        QColorDialog::setCustomColor(15, QColor(0x40, 0x80, 0xC0));
        d->accept();
    });
    QCOMPARE(offeredNext, QColor(10, 20, 30));
    QCOMPARE(CustomColors[15], 0xC08040);
    QCOMPARE(CustomColors[index], added);
}

void TestSelectColor::untouchedCustomColoursKeepTheirStoredValues() {
    // Values a hand-edited file may hold: beyond 24 bits, negative, a top byte set.
    const int32_t stored[] = {-1, 0x1234567, int32_t(0x80FFFFFF), 0x7F000001};
    const struct {
        const char* name;
        std::function<void(QColorDialog*)> act;
        int32_t last;  // what custom colour 15 holds afterwards
    } cases[] = {
        {"Cancel", Reject, 0},
        {"OK", Accept, 0},
        {"OK after changing another",
         [](QColorDialog* d) {
             QColorDialog::setCustomColor(15, QColor(0x40, 0x80, 0xC0));
             d->accept();
         },
         0xC08040},
    };
    for (const auto& c : cases) {
        CustomColors.fill(0);
        std::copy(std::begin(stored), std::end(stored), CustomColors.begin() + 3);
        SelectWith(0x00FFFF, c.act);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(CustomColors[3 + i] == stored[i],
                     qPrintable(QStringLiteral("%1: custom colour %2 is %3")
                                    .arg(c.name)
                                    .arg(3 + i)
                                    .arg(CustomColors[3 + i], 0, 16)));
        QCOMPARE(CustomColors[15], c.last);
    }
}

void TestSelectColor::leavesTheMainWindowsControlsWithoutWindowsOfTheirOwn() {
    // A native control inside the main window is flushed on its own, and Qt's Wayland backing
    // store commits such a flush at the wrong offset: the compositor then keeps old pixels.
    auto* control = new QWidget(window_.get());
    control->setGeometry(0, 60, 400, 240);
    control->show();
    SelectWith(0x00FFFF, Reject);
    QVERIFY(!control->testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(control->internalWinId(), WId(0));
    // A control added later is not made native either.
    QWidget later(window_.get());
    QVERIFY(!later.testAttribute(Qt::WA_NativeWindow));
}

void TestSelectColor::opensBesideTheMainWindow() {
    // The second place puts the dialog partly off the screen; it is not pulled back.
    const QPoint wheres[] = {{150, 120}, {700, 500}};
    for (const QPoint& where : wheres) {
        window_->move(where);
        QCoreApplication::processEvents();
        QPoint dialogAt;
        bool active = false;
        SelectWith(0, [&](QColorDialog* d) {
            dialogAt = d->frameGeometry().topLeft();
            // The window manager activates it a little after it is shown, later under load.
            active = QTest::qWaitFor([d] { return d->isActiveWindow(); }, 5000);
            d->reject();
        });
        QCOMPARE(dialogAt, MainWindow->frameGeometry().topLeft() + QPoint(200, 200));
        QVERIFY(active);
    }
}

void TestSelectColor::keepsNothingOutsideTheSettingsFile() {
    SelectWith(0xFF0000, [](QColorDialog* d) {
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        d->accept();
    });
    QCOMPARE(CustomColors[0], 0x030201);
    const QStringList left =
        QDir(home_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList());
}

QTEST_MAIN(TestSelectColor)
#include "test_select_color.moc"
