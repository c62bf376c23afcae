// SETTINGS: loading and storing the settings file beside the executable, and the main window's
// place and size.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/qt/handles.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/qt/settings_path.h"
#include "settings/qt/window_placement.h"
#include "settings/settings_file.h"

namespace {

const QByteArray ExampleFile =
    "[All]\nLeft= 100\nTop= 100\nWidth= 490\nHeight= 350\nLockSize= 0\nWallSize= 10\n"
    "WallColor= 16711680\nBGColor= 65535\nMazeX= 45\nMazeY= 23\nStartColor= 65280\n"
    "StopColor= 255\nCustomColorC00= 0\nCustomColorC01= 0\nCustomColorC02= 0\n"
    "CustomColorC03= 0\nCustomColorC04= 0\nCustomColorC05= 0\nCustomColorC06= 0\n"
    "CustomColorC07= 0\nCustomColorC08= 0\nCustomColorC09= 0\nCustomColorC10= 0\n"
    "CustomColorC11= 0\nCustomColorC12= 0\nCustomColorC13= 0\nCustomColorC14= 0\n"
    "CustomColorC15= 0\n";

void WriteFile(const QByteArray& text) {
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadFile() {
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every value the file holds, set to something no load gives.
void ScrambleValues() {
    LockSize = WallSize = MazeX = MazeY = 77;
    WallColor = BGColor = StartColor = StopColor = 77;
    CustomColors.fill(77);
}

}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void writesExampleFileAfterLoadWithoutFile();
    void keepsForeignLinesAndReplacesKeysInPlace();
    void readsKeysWithoutRegardToCase();
    void readsPresentEmptyAsZero();
    void bringsDamagedValuesIntoRange_data();
    void bringsDamagedValuesIntoRange();
    void restoresWindowPartlyOffScreen();
    void bringsBackWindowOffEveryScreen();
    void keepsGeometryKeysWhenMinimisedOrMaximised();
    void readsBackWhatItSaved();
    void ignoresOtherTaskTexts();
    void unwritableFileIsSilent();

  private:
    std::unique_ptr<QWidget> window;
};

void TestSettingsFile::init() {
    QFile::remove(SettingsFilePath());
    QDir().rmdir(SettingsFilePath());
    ScrambleValues();
    window = std::make_unique<QWidget>();
    MainWindow = window.get();
}

void TestSettingsFile::cleanup() {
    MainWindow = nullptr;
    window.reset();
    QFile::remove(SettingsFilePath());
    QDir().rmdir(SettingsFilePath());
}

void TestSettingsFile::writesExampleFileAfterLoadWithoutFile() {
    SETTINGS("get");
    QCOMPARE(RequestedFrame, QRect(100, 100, 490, 350));
    QCOMPARE(LockSize, 0);
    QCOMPARE(WallSize, 10);
    QCOMPARE(WallColor, 0xFF0000);
    QCOMPARE(BGColor, 0x00FFFF);
    QCOMPARE(StartColor, 0x00FF00);
    QCOMPARE(StopColor, 0x0000FF);
    QCOMPARE(MazeX, 35);
    QCOMPARE(MazeY, 35);
    for (int32_t color : CustomColors)
        QCOMPARE(color, 0);

    // As the main routine does: show, then place again now that the frame is known.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PlaceWindowFrame(MainWindow, RequestedFrame);
    QCOMPARE(window->frameGeometry(), QRect(100, 100, 490, 350));
    QVERIFY(window->size() != QSize(490, 350));  // the frame took its share

    MazeX = 45;
    MazeY = 23;
    SETTINGS("save");
    QCOMPARE(ReadFile(), ExampleFile);
}

void TestSettingsFile::keepsForeignLinesAndReplacesKeysInPlace() {
    WriteFile(
        "; Tarnel settings, edited by hand\r\n"
        "[Other]\r\n"
        "Left=1\r\n"
        "\r\n"
        "[all]\r\n"
        "  wallsize   =   12   \r\n"
        "# not a key\r\n"
        "Favourite=green\r\n"
        "LEFT=30\r\n"
        "\r\n"
        "[Tail]\r\n"
        "x = y\r\n");
    window->move(30, 40);
    window->resize(500, 300);
    SETTINGS("save");
    const QByteArray expected =
        "; Tarnel settings, edited by hand\r\n"
        "[Other]\r\n"
        "Left=1\r\n"
        "\r\n"
        "[all]\r\n"
        "WallSize= 77\r\n"
        "# not a key\r\n"
        "Favourite=green\r\n"
        "Left= 30\r\n"
        "Top= 40\r\n"
        "Width= 500\r\n"
        "Height= 300\r\n"
        "LockSize= 77\r\n"
        "WallColor= 77\r\n"
        "BGColor= 77\r\n"
        "MazeX= 77\r\n"
        "MazeY= 77\r\n"
        "StartColor= 77\r\n"
        "StopColor= 77\r\n" +
        [] {
            QByteArray custom;
            for (int i = 0; i < 16; ++i)
                custom += QByteArray("CustomColorC") +
                          QByteArray::number(i).rightJustified(2, '0') + "= 77\r\n";
            return custom;
        }() +
        "\r\n"
        "[Tail]\r\n"
        "x = y\r\n";
    QCOMPARE(ReadFile(), expected);
}

void TestSettingsFile::readsKeysWithoutRegardToCase() {
    for (const char* line : {"stopcolor= 65535", "STOPCOLOR= 65535", "StopColor=65535"}) {
        WriteFile(QByteArray("[ALL]\n") + line + "\nCustomColorC5= 255\nCUSTOMCOLORC07=&HFF\n");
        SETTINGS("get");
        QCOMPARE(StopColor, 65535);
        QCOMPARE(CustomColors[5], 0);  // a one-digit index is another key
        QCOMPARE(CustomColors[7], 255);
        QCOMPARE(WallSize, 10);  // missing keys give their defaults
    }
}

void TestSettingsFile::readsPresentEmptyAsZero() {
    WriteFile("[All]\nStartColor=\nWallColor= abc\nBGColor=  \n");
    SETTINGS("get");
    QCOMPARE(StartColor, 0);
    QCOMPARE(WallColor, 0);
    QCOMPARE(BGColor, 0);
    QCOMPARE(StopColor, DefaultStopColor);
}

void TestSettingsFile::bringsDamagedValuesIntoRange_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("wall");
    QTest::addColumn<int>("mazeX");
    QTest::addColumn<int>("mazeY");
    QTest::addColumn<int>("wallColor");
    QTest::newRow("as written") << QByteArray("LockSize=1\nWallSize=12.5\nMazeX=45\nMazeY=23") << 1
                                << 12 << 45 << 23 << 0xFF0000;
    QTest::newRow("lock 2") << QByteArray("LockSize=2") << 1 << 10 << 35 << 35 << 0xFF0000;
    QTest::newRow("lock -1") << QByteArray("LockSize=-1") << 1 << 10 << 35 << 35 << 0xFF0000;
    QTest::newRow("wall empty") << QByteArray("WallSize=") << 0 << 5 << 35 << 35 << 0xFF0000;
    QTest::newRow("wall negative") << QByteArray("WallSize=-3") << 0 << 5 << 35 << 35 << 0xFF0000;
    QTest::newRow("wall huge") << QByteArray("WallSize=1e9") << 0 << 40 << 35 << 35 << 0xFF0000;
    QTest::newRow("maze even") << QByteArray("MazeX=44\nMazeY=0") << 0 << 10 << 43 << 3 << 0xFF0000;
    QTest::newRow("maze negative")
        << QByteArray("MazeX=-7\nMazeY=1") << 0 << 10 << 3 << 3 << 0xFF0000;
    QTest::newRow("maze huge") << QByteArray("MazeX=100000\nMazeY=&H7FFFFFFF") << 0 << 10 << 4095
                               << 4095 << 0xFF0000;
    QTest::newRow("colour -1 kept") << QByteArray("WallColor=-1") << 0 << 10 << 35 << 35 << -1;
    QTest::newRow("colour above 24 bits kept")
        << QByteArray("WallColor=&H1FFFFFF") << 0 << 10 << 35 << 35 << 0x1FFFFFF;
}

void TestSettingsFile::bringsDamagedValuesIntoRange() {
    QFETCH(QByteArray, lines);
    QFETCH(int, lock);
    QFETCH(int, wall);
    QFETCH(int, mazeX);
    QFETCH(int, mazeY);
    QFETCH(int, wallColor);
    WriteFile("[All]\n" + lines + "\n");
    SETTINGS("get");
    QCOMPARE(LockSize, lock);
    QCOMPARE(WallSize, wall);
    QCOMPARE(MazeX, mazeX);
    QCOMPARE(MazeY, mazeY);
    QCOMPARE(WallColor, wallColor);
}

void TestSettingsFile::restoresWindowPartlyOffScreen() {
    WriteFile("[All]\nLeft=-8\nTop=-8\nWidth=300\nHeight=200\n");
    SETTINGS("get");
    QCOMPARE(RequestedFrame, QRect(-8, -8, 300, 200));
    QCOMPARE(window->frameGeometry(), QRect(-8, -8, 300, 200));
    SETTINGS("save");
    QVERIFY(ReadFile().startsWith("[All]\nLeft=-8\nTop=-8\nWidth= 300\nHeight= 200\n"));
}

void TestSettingsFile::bringsBackWindowOffEveryScreen() {
    WriteFile("[All]\nLeft=30000\nTop=50\nWidth=0\nHeight=-20\n");
    SETTINGS("get");
    QCOMPARE(RequestedFrame, QRect(100, 100, 160, 120));
    QCOMPARE(window->frameGeometry(), RequestedFrame);
}

void TestSettingsFile::keepsGeometryKeysWhenMinimisedOrMaximised() {
    const QByteArray stored = "[All]\nLeft=7\nTop= 8\nWidth= 9\nHeight=hello\n";
    for (const auto& show : {&QWidget::showMinimized, &QWidget::showMaximized}) {
        WriteFile(stored);
        window = std::make_unique<QWidget>();
        MainWindow = window.get();
        (window.get()->*show)();
        QVERIFY(window->isMinimized() || window->isMaximized());
        SETTINGS("save");
        const QByteArray text = ReadFile();
        QVERIFY2(text.startsWith(stored + "LockSize= 77\n"), text.constData());
        QVERIFY(text.endsWith("CustomColorC15= 77\n"));
    }
    WriteFile(stored);
    MainWindow = nullptr;  // no window at all: the same
    SETTINGS("save");
    QVERIFY(ReadFile().startsWith(stored + "LockSize= 77\n"));
}

void TestSettingsFile::readsBackWhatItSaved() {
    LockSize = 1;
    WallSize = 17;
    WallColor = 0x123456;
    BGColor = -1;
    MazeX = 101;
    MazeY = 7;
    StartColor = 1;
    StopColor = 2;
    for (int i = 0; i < 16; ++i)
        CustomColors[i] = i * 1000 - 3;
    window->move(-8, 20);
    window->resize(600, 400);
    SETTINGS("save");
    const auto customs = CustomColors;
    ScrambleValues();
    window->move(0, 0);
    SETTINGS("get");
    QCOMPARE(RequestedFrame, QRect(-8, 20, 600, 400));
    QCOMPARE(window->frameGeometry(), RequestedFrame);
    QCOMPARE(
        (std::array{LockSize, WallSize, WallColor, BGColor, MazeX, MazeY, StartColor, StopColor}),
        (std::array{1, 17, 0x123456, -1, 101, 7, 1, 2}));
    QCOMPARE(CustomColors, customs);
}

void TestSettingsFile::ignoresOtherTaskTexts() {
    WriteFile("[All]\nWallSize=20\nLeft=300\n");
    window->move(10, 10);
    for (const char* task : {"Get", "GET", "Save", "SAVE", "", "get ", " save", "load"}) {
        SETTINGS(task);
        QCOMPARE(WallSize, 77);
        QCOMPARE(window->pos(), QPoint(10, 10));
        QCOMPARE(ReadFile(), QByteArray("[All]\nWallSize=20\nLeft=300\n"));
    }
}

void TestSettingsFile::unwritableFileIsSilent() {
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkdir(SettingsFilePath()));
    SETTINGS("get");
    QCOMPARE(WallSize, 10);
    SETTINGS("save");
    QVERIFY(QFileInfo(SettingsFilePath()).isDir());
}

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
