// SETTINGS: loading and storing the settings file beside the executable, and the main window's
// place and size.
#include <acl/libacl.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/qt/handles.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/qt/file_store.h"
#include "settings/qt/settings_path.h"
#include "settings/qt/settings_store.h"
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

QByteArray ReadPath(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WritePath(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// What lies at a path, links not followed: kind, inode, mode and owner.
struct Node {
    mode_t mode = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    bool operator==(const Node&) const = default;
};

Node NodeAt(const QString& path) {
    struct stat st;
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {st.st_mode, st.st_ino, st.st_uid};
}

constexpr uid_t Nobody = 65534;

// A second name for the file at path, in its folder.
QString SecondNameOf(const QString& path) {
    return path + ".second-name";
}

// Acts as the ordinary user nobody until it ends (only root can; others stay who they are).
struct AsOrdinaryUser {
    explicit AsOrdinaryUser(bool wanted)
        : switched(wanted && geteuid() == 0 && setegid(Nobody) == 0 && seteuid(Nobody) == 0) {}
    const bool switched;
    ~AsOrdinaryUser() {
        if (switched && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
    }
};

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
    void keepsOldMacLineEndsAndDamagedLines();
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
    void keepsFilesOfEveryKind_data();
    void keepsFilesOfEveryKind();
    void keepsAccessListAndUserAttributes();
    void nearBoundFileIsNotCopiedWhole();
    void fullDiskKeepsTheOldFile();
    void noNewFileBesideGivesThePerUserFile();
    void followsLinksInSharedFoldersAsTheKernelWould();
    void keepsOwnerAndGroupOrLeavesTheFile();
    void plantedTemporaryNamesDoNotStopTheSave();
    void makesPerUserFoldersWhereLinksMayLead();
    void removesTemporariesOfKilledSaves();
    void readsTheNewerFileWhenTheFileBesideTakesSavesAgain();

    void initTestCase();

  private:
    std::unique_ptr<QWidget> window;
    QTemporaryDir place;  // the user's HOME and configuration folder, and files elsewhere
    QString perUser;      // the settings file in the user's configuration folder
};

void TestSettingsFile::initTestCase() {
    QVERIFY(place.isValid());
    QVERIFY(QDir(place.path()).mkpath("home/.config"));
    QVERIFY(QDir(place.path()).mkpath("elsewhere"));
    qputenv("HOME", QFile::encodeName(place.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(place.filePath("home/.config")));
    perUser = place.filePath("home/.config/" + QCoreApplication::applicationName() + "/" +
                             QFileInfo(SettingsFilePath()).fileName());
    // The ordinary user owns HOME and may enter the folder of the files elsewhere.
    for (const char* folder : {"", "home", "home/.config", "elsewhere"})
        chmod(QFile::encodeName(place.filePath(folder)).constData(), 0777);
}

void TestSettingsFile::init() {
    QDir(QFileInfo(perUser).path()).removeRecursively();
    QFile::remove(SettingsFilePath());
    QDir().rmdir(SettingsFilePath());
    ScrambleValues();
    window = std::make_unique<QWidget>();
    MainWindow = window.get();
}

void TestSettingsFile::cleanup() {
    MainWindow = nullptr;
    window.reset();
    QDir(QFileInfo(perUser).path()).removeRecursively();
    QFile::remove(place.filePath("elsewhere/tarnel.ini"));
    QFile::remove(place.filePath("elsewhere/null"));
    QFile::remove(SecondNameOf(SettingsFilePath()));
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

// A file with old Mac line ends is read line by line and saved with its own line ends; a NUL byte
// damages one line only: the file is read and saved where it lies, the damaged line kept.
void TestSettingsFile::keepsOldMacLineEndsAndDamagedLines() {
    const struct {
        QByteArray before;
        QByteArray savedStart;  // what the saved file begins with
        const char* lineEnd;
    } rows[] = {
        {"; mine\r[All]\rWallSize=12\rStopColor=99\r",
         "; mine\r[All]\rWallSize= 17\rStopColor= 99\rLeft= ", "\r"},
        {QByteArray("[All]\nWallSize=12\nStop\0Color=1\nStopColor=99\n", 44),
         QByteArray("[All]\nWallSize= 17\nStop\0Color=1\nStopColor= 99\nLeft= ", 52), "\n"},
    };
    for (const auto& row : rows) {
        WriteFile(row.before);
        SETTINGS("get");
        QCOMPARE(WallSize, 12);
        QCOMPARE(StopColor, 99);
        WallSize = 17;
        SETTINGS("save");
        const QByteArray saved = ReadFile();
        QVERIFY2(saved.startsWith(row.savedStart), saved.constData());
        QCOMPARE(saved.count("[All]"), 1);
        QVERIFY(saved.endsWith(QByteArray("CustomColorC15= 0") + row.lineEnd));
        QVERIFY(!saved.contains(row.lineEnd == QByteArray("\n") ? '\r' : '\n'));
        QVERIFY(!QFileInfo::exists(perUser));
        QFile::remove(SettingsFilePath());
    }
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
    window->setMinimumSize(330, 100);  // the size is held to the window's smallest
    SETTINGS("get");
    QCOMPARE(RequestedFrame, QRect(100, 100, 330, 100));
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

namespace {

// What lies beside the program for one case of keepsFilesOfEveryKind.
enum class Beside {
    RegularFile,
    ReadOnlyFileOfRoot,  // mode 0444, saved by root
    LinkToFileElsewhere,
    LinkToDevice,
    LinkToEndlessDevice,  // a zero device: reads never end
    Fifo,
    LinkLoop,
    AtSizeBound,
    NearSizeBound,  // read, but with no room left for what a save adds
    BeyondSizeBound,
    Utf16,
    HardLinked,
    ReadOnlyFolder,     // a writable file in a folder the user may not write
    UnwritableFile,     // a file the user may read but not write
    UserFileExistsToo,  // an unwritable file beside, and the user's own file already made
};

// Where the saved values must end up.
enum class SavedIn { Beside, LinkTarget, PerUser };

const QByteArray StoredLines = "; kept by hand\n[All]\nWallSize=20\n; after the key\n";

// A file of exactly size bytes: lines of padding, then StoredLines holding WallSize=20.
QByteArray PaddedTo(size_t size) {
    const QByteArray line = "; padding before the keys\n";
    QByteArray text;
    text.reserve(qsizetype(size));
    while (size_t(text.size()) + line.size() + StoredLines.size() <= size)
        text += line;
    text += QByteArray(qsizetype(size - text.size() - StoredLines.size()), ';');
    return text + StoredLines;
}

}  // namespace

Q_DECLARE_METATYPE(Beside)
Q_DECLARE_METATYPE(SavedIn)

void TestSettingsFile::keepsFilesOfEveryKind_data() {
    QTest::addColumn<Beside>("beside");
    QTest::addColumn<bool>("ordinaryUser");
    QTest::addColumn<int>("wallSize");  // what the load gives
    QTest::addColumn<SavedIn>("savedIn");
    using enum Beside;
    QTest::newRow("regular file") << RegularFile << false << 20 << SavedIn::Beside;
    QTest::newRow("read-only file, root") << ReadOnlyFileOfRoot << false << 20 << SavedIn::Beside;
    QTest::newRow("link to a file elsewhere")
        << LinkToFileElsewhere << false << 20 << SavedIn::LinkTarget;
    QTest::newRow("link to a device") << LinkToDevice << false << 10 << SavedIn::PerUser;
    QTest::newRow("link to an endless device")
        << LinkToEndlessDevice << false << 10 << SavedIn::PerUser;
    QTest::newRow("FIFO") << Fifo << false << 10 << SavedIn::PerUser;
    QTest::newRow("link loop") << LinkLoop << false << 10 << SavedIn::PerUser;
    QTest::newRow("at the size bound") << AtSizeBound << false << 20 << SavedIn::Beside;
    QTest::newRow("near the size bound") << NearSizeBound << false << 20 << SavedIn::PerUser;
    QTest::newRow("beyond the size bound") << BeyondSizeBound << false << 10 << SavedIn::PerUser;
    QTest::newRow("UTF-16") << Utf16 << false << 10 << SavedIn::PerUser;
    QTest::newRow("hard-linked") << HardLinked << false << 20 << SavedIn::PerUser;
    QTest::newRow("read-only folder") << ReadOnlyFolder << true << 20 << SavedIn::PerUser;
    QTest::newRow("unwritable file") << UnwritableFile << true << 20 << SavedIn::PerUser;
    QTest::newRow("user file read in preference")
        << UserFileExistsToo << true << 30 << SavedIn::PerUser;
}

// Whatever lies beside the program, a load ends with sound values and never blocks, and a save
// writes whole files only where an atomic replace keeps every link: the file beside the program,
// the regular file a link points to, or else the per-user file. Nothing else is changed.
void TestSettingsFile::keepsFilesOfEveryKind() {
    QFETCH(Beside, beside);
    QFETCH(bool, ordinaryUser);
    QFETCH(int, wallSize);
    QFETCH(SavedIn, savedIn);
    if ((ordinaryUser || beside == Beside::ReadOnlyFileOfRoot) && geteuid() != 0)
        QSKIP("needs root");
    const QString path = SettingsFilePath();
    const QByteArray besidePath = QFile::encodeName(path);
    const QString elsewhere = place.filePath("elsewhere/tarnel.ini");
    QByteArray utf16 = "\xFF\xFE";  // UTF-16 LE: a byte order mark, each character then 0
    for (const char c : StoredLines)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    switch (beside) {
        case Beside::RegularFile:
        case Beside::ReadOnlyFileOfRoot:
        case Beside::ReadOnlyFolder:
        case Beside::UnwritableFile:
        case Beside::UserFileExistsToo:
            QVERIFY(WritePath(path, StoredLines));
            chmod(besidePath, beside == Beside::ReadOnlyFolder       ? 0666
                              : beside == Beside::ReadOnlyFileOfRoot ? 0444
                                                                     : 0644);
            break;
        case Beside::LinkToFileElsewhere:
            QVERIFY(WritePath(elsewhere, StoredLines));
            chmod(QFile::encodeName(elsewhere), 0640);
            if (geteuid() == 0) QCOMPARE(chown(QFile::encodeName(elsewhere), Nobody, Nobody), 0);
            QVERIFY(QFile::link(elsewhere, path));
            break;
        case Beside::LinkToDevice:
        case Beside::LinkToEndlessDevice: {
            // A null or zero device of the test's own (root), or else a FIFO: never the
            // machine's.
            const QByteArray device = QFile::encodeName(place.filePath("elsewhere/null"));
            const dev_t kind = makedev(1, beside == Beside::LinkToDevice ? 3 : 5);
            if (mknod(device, S_IFCHR | 0666, kind) != 0) QCOMPARE(mkfifo(device, 0666), 0);
            QCOMPARE(symlink(device, besidePath), 0);
            break;
        }
        case Beside::Fifo:
            QCOMPARE(mkfifo(besidePath, 0666), 0);
            break;
        case Beside::LinkLoop:
            QCOMPARE(symlink(besidePath, besidePath), 0);
            break;
        case Beside::AtSizeBound:
            QVERIFY(WritePath(path, PaddedTo(MaxSettingsFileSize - 1024)));
            break;
        case Beside::NearSizeBound:
            QVERIFY(WritePath(path, PaddedTo(MaxSettingsFileSize - 100)));
            break;
        case Beside::BeyondSizeBound:
            QVERIFY(WritePath(path, PaddedTo(MaxSettingsFileSize + 1)));
            break;
        case Beside::Utf16:
            QVERIFY(WritePath(path, utf16));
            break;
        case Beside::HardLinked:
            // The second name in the program's folder too: a hard link cannot cross file systems,
            // and the temporary folder may lie on another (a tmpfs /tmp).
            QVERIFY(WritePath(path, StoredLines));
            QCOMPARE(link(besidePath, QFile::encodeName(SecondNameOf(path))), 0);
            break;
    }
    if (beside == Beside::UserFileExistsToo) {
        QVERIFY(QDir().mkpath(QFileInfo(perUser).path()));
        QVERIFY(WritePath(perUser, "[All]\nWallSize=30\n"));
        for (const QString& made : {perUser, QFileInfo(perUser).path()})
            QCOMPARE(chown(QFile::encodeName(made), Nobody, Nobody), 0);
    }
    const Node besideBefore = NodeAt(path), elsewhereBefore = NodeAt(elsewhere);
    // Only a regular file is read: a FIFO would block.
    const QByteArray bytesBefore = S_ISREG(besideBefore.mode) ? ReadPath(path) : QByteArray();
    {
        const AsOrdinaryUser user(ordinaryUser);
        QVERIFY(!ordinaryUser || user.switched);
        SETTINGS("get");
        QCOMPARE(WallSize, wallSize);
        QCOMPARE(MazeX, 35);
        WallSize = 17;
        SETTINGS("save");
        // The next start reads what was saved.
        ScrambleValues();
        SETTINGS("get");
        QCOMPARE(WallSize, 17);
    }
    const QString written = savedIn == SavedIn::Beside       ? path
                            : savedIn == SavedIn::LinkTarget ? elsewhere
                                                             : perUser;
    const QByteArray text = ReadPath(written);
    QVERIFY2(text.contains("\nWallSize= 17\n"), text.right(200).constData());
    QVERIFY(text.endsWith("CustomColorC15= 0\n"));
    // Lines of the file read are kept, unless the per-user file would grow past the bound so.
    if (wallSize != 10 && savedIn != SavedIn::LinkTarget && beside != Beside::UserFileExistsToo &&
        beside != Beside::NearSizeBound)
        QVERIFY(text.startsWith(bytesBefore.left(bytesBefore.indexOf("WallSize"))));
    if (savedIn == SavedIn::PerUser) {
        QCOMPARE(NodeAt(path), besideBefore);  // the same file, or link, or device
        if (S_ISREG(besideBefore.mode)) QCOMPARE(ReadPath(path), bytesBefore);
    }
    if (savedIn == SavedIn::Beside) QCOMPARE(NodeAt(path).mode, besideBefore.mode);
    if (savedIn == SavedIn::LinkTarget) {
        QCOMPARE(NodeAt(path), besideBefore);  // still the link
        const Node target = NodeAt(elsewhere);
        QVERIFY(target.inode != elsewhereBefore.inode);  // replaced, not rewritten in place
        QCOMPARE(target.mode, elsewhereBefore.mode);
        QCOMPARE(target.owner, elsewhereBefore.owner);
        QVERIFY(text.startsWith("; kept by hand\n[All]\nWallSize= 17\n; after the key\n"));
    }
    const QStringList left = QDir(QFileInfo(written).path()).entryList(QDir::Hidden | QDir::Files);
    QVERIFY2(left.filter(".tmp").isEmpty(), qPrintable(left.join(' ')));
}

namespace {

// The access control list of a file in its short text form with numbers for users and groups
// ("user::rw-,user:1:rw-,..."), or the error the library gave.
QByteArray AccessListOf(const QByteArray& path) {
    const acl_t acl = acl_get_file(path, ACL_TYPE_ACCESS);
    if (!acl) return "error: " + QByteArray(strerror(errno));
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    const QByteArray result(text ? text : "error");
    acl_free(text);
    acl_free(acl);
    return result;
}

}  // namespace

// A save keeps the file's access control list, a named user's entry and the group's entry
// under its mask included, and its user extended attributes.
void TestSettingsFile::keepsAccessListAndUserAttributes() {
    const QByteArray path = QFile::encodeName(SettingsFilePath());
    QVERIFY(WritePath(SettingsFilePath(), StoredLines));
    const QByteArray wanted = "user::rw-,user:1:rw-,group::---,mask::rw-,other::---";
    const acl_t acl = acl_from_text(wanted);
    QVERIFY(acl);
    const int set = acl_set_file(path, ACL_TYPE_ACCESS, acl);
    const int why = errno;
    acl_free(acl);
    if (set != 0 && (why == ENOTSUP || why == ENOSYS))
        QSKIP(qPrintable("the file system of " + SettingsFilePath() + " has no access lists"));
    QCOMPARE(set, 0);
    if (setxattr(path, "user.origin", "by hand", 7, 0) != 0 && errno == ENOTSUP)
        QSKIP(qPrintable("the file system of " + SettingsFilePath() + " has no user attributes"));
    QCOMPARE(setxattr(path, "user.empty", "", 0, 0), 0);
    const Node before = NodeAt(SettingsFilePath());
    SETTINGS("save");
    QVERIFY(ReadFile().contains("\nWallSize= 77\n"));
    QVERIFY(NodeAt(SettingsFilePath()).inode != before.inode);  // a new file
    QCOMPARE(AccessListOf(path), wanted);
    char value[16];
    QCOMPARE(getxattr(path, "user.origin", value, sizeof value), ssize_t(7));
    QCOMPARE(QByteArray(value, 7), "by hand");
    QCOMPARE(getxattr(path, "user.empty", value, sizeof value), ssize_t(0));
}

// A file beside the program within 1 KiB of the bound takes no save: the per-user file that takes
// them gets its settings lines and as many of the user's own lines as leave it room, so that it
// takes every later save too; the file beside the program stays as it was.
void TestSettingsFile::nearBoundFileIsNotCopiedWhole() {
    const QByteArray beside = PaddedTo(MaxSettingsFileSize - 1000);
    QVERIFY(WritePath(SettingsFilePath(), beside));
    SETTINGS("get");
    QCOMPARE(WallSize, 20);
    for (const int wallSize : {17, 18, 19}) {
        WallSize = wallSize;
        SETTINGS("save");
        ScrambleValues();
        SETTINGS("get");
        QCOMPARE(WallSize, wallSize);
    }
    const QByteArray taken = ReadPath(perUser);
    QVERIFY(size_t(taken.size()) <= MaxSettingsFileSize - 2 * SaveGrowthBound);
    QVERIFY(taken.startsWith("; padding before the keys\n; padding before the keys\n"));
    QVERIFY(taken.contains("\n[All]\nWallSize= 19\n"));
    QCOMPARE(ReadFile(), beside);
}

// On a full file system the save beside the program fails, the old file stays whole and the
// settings are kept in the per-user file. The program's folder gets a small file system of its
// own, in a mount namespace private to this test.
void TestSettingsFile::fullDiskKeepsTheOldFile() {
    const QByteArray folder = QFile::encodeName(QFileInfo(SettingsFilePath()).path());
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("no private mount namespace here");
    if (mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0) QSKIP("cannot mount a tmpfs");
    struct Unmount {
        const QByteArray& folder;
        ~Unmount() { umount2(folder, MNT_DETACH); }
    } unmount{folder};
    QVERIFY(WritePath(SettingsFilePath(), ExampleFile));
    // Written a minute before the save, beyond the file system's clock ticks.
    struct timespec written[2];
    clock_gettime(CLOCK_REALTIME, &written[0]);
    written[0].tv_sec -= 60;
    written[1] = written[0];
    QCOMPARE(utimensat(AT_FDCWD, folder + "/test_settings_file.ini", written, 0), 0);
    // Fill what is left.
    const int fill = open(folder + "/filler", O_WRONLY | O_CREAT, 0644);
    QVERIFY(fill >= 0);
    const std::string block(4096, 'x');
    while (write(fill, block.data(), block.size()) > 0) {
    }
    close(fill);
    const Node before = NodeAt(SettingsFilePath());
    SETTINGS("get");
    WallSize = 17;
    SETTINGS("save");
    QCOMPARE(ReadFile(), ExampleFile);
    QCOMPARE(NodeAt(SettingsFilePath()), before);
    QCOMPARE(QDir(folder).entryList(QDir::Hidden | QDir::Files),
             QStringList({"filler", "test_settings_file.ini"}));
    // The save went to the per-user file instead, and the next start reads it there.
    QVERIFY(ReadPath(perUser).contains("\nWallSize= 17\n"));
    ScrambleValues();
    SETTINGS("get");
    QCOMPARE(WallSize, 17);
}

// Where no new file can be made beside the program (its file system has no inode left), the
// save goes to the per-user file, and the next start reads it there.
void TestSettingsFile::noNewFileBesideGivesThePerUserFile() {
    const QByteArray folder = QFile::encodeName(QFileInfo(SettingsFilePath()).path());
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("no private mount namespace here");
    if (mount("tmpfs", folder, "tmpfs", 0, "size=1m,nr_inodes=16") != 0)
        QSKIP("cannot mount a tmpfs");
    struct Unmount {
        const QByteArray& folder;
        ~Unmount() { umount2(folder, MNT_DETACH); }
    } unmount{folder};
    chmod(folder, 0755);
    QVERIFY(WritePath(SettingsFilePath(), StoredLines));
    for (int i = 0; mknod(folder + "/f" + QByteArray::number(i), S_IFREG | 0644, 0) == 0; ++i) {
    }
    QCOMPARE(errno, ENOSPC);
    const Node before = NodeAt(SettingsFilePath());
    SETTINGS("get");
    QCOMPARE(WallSize, 20);
    WallSize = 17;
    SETTINGS("save");
    QCOMPARE(NodeAt(SettingsFilePath()), before);
    QCOMPARE(ReadFile(), StoredLines);
    QVERIFY(ReadPath(perUser).contains("\nWallSize= 17\n"));
    ScrambleValues();
    SETTINGS("get");
    QCOMPARE(WallSize, 17);
}

// In a sticky folder everyone may write (as /tmp), a link is followed only when the user or the
// folder's owner made it, whatever fs.protected_symlinks says; a file there that a rename may
// not replace (another user's) leaves the save to the per-user file. The link and the file it
// points to stay as they were when it is not followed.
void TestSettingsFile::followsLinksInSharedFoldersAsTheKernelWould() {
    if (geteuid() != 0) QSKIP("needs root (other users' links)");
    constexpr uid_t Daemon = 1;
    const QString shared = place.filePath("shared"), victim = place.filePath("elsewhere/victim");
    const SettingsPaths paths{
        QFile::encodeName(shared + "/tarnel.ini").toStdString(),
        QFile::encodeName(place.filePath("peruser/tarnel.ini")).toStdString()};
    const QByteArray besidePath = QByteArray::fromStdString(paths.beside);
    const QByteArray stored = "[All]\nWallSize=25\n";
    const struct {
        const char* name;
        uid_t folderOwner;
        bool link;          // a link to the victim's file, else a file of its own
        uid_t entryOwner;   // of the link or the file
        bool ordinaryUser;  // acting as nobody, else as root
        bool followed;      // the entry is read and replaced
    } cases[] = {
        {"another user's link", 0, true, Nobody, false, false},
        {"the user's own link", 0, true, 0, false, true},
        {"the folder owner's link", Nobody, true, Nobody, false, true},
        {"another user's file", 0, false, Daemon, true, false},
        {"the user's own file", 0, false, Nobody, true, true},
    };
    for (const auto& c : cases) {
        QDir(shared).removeRecursively();
        QDir(place.filePath("peruser")).removeRecursively();
        QVERIFY(QDir().mkpath(shared) && QDir().mkpath(place.filePath("peruser")));
        chmod(QFile::encodeName(shared), 01777);
        chmod(QFile::encodeName(place.filePath("peruser")), 0777);
        QCOMPARE(chown(QFile::encodeName(shared), c.folderOwner, c.folderOwner), 0);
        QVERIFY(WritePath(c.link ? victim : shared + "/tarnel.ini", stored));
        chmod(QFile::encodeName(c.link ? victim : shared + "/tarnel.ini"), c.link ? 0640 : 0666);
        if (c.link) QCOMPARE(symlink(QFile::encodeName(victim), besidePath), 0);
        QCOMPARE(lchown(besidePath, c.entryOwner, c.entryOwner), 0);
        const Node entryBefore = NodeAt(shared + "/tarnel.ini"), victimBefore = NodeAt(victim);
        std::string loaded;
        {
            const AsOrdinaryUser user(c.ordinaryUser);
            QVERIFY(!c.ordinaryUser || user.switched);
            loaded = SettingsTextToLoad(paths);
            QVERIFY2(StoreSettingsText(paths, [](std::string& text) { text += "Saved=1\n"; }),
                     c.name);
        }
        const QString written = !c.followed ? place.filePath("peruser/tarnel.ini")
                                : c.link    ? victim
                                            : shared + "/tarnel.ini";
        QVERIFY2(ReadPath(written).endsWith("Saved=1\n"), c.name);
        QVERIFY2((loaded == stored.toStdString()) == (c.followed || !c.link), c.name);
        if (!c.followed) QVERIFY2(NodeAt(shared + "/tarnel.ini") == entryBefore, c.name);
        if (c.link && !c.followed) {
            QVERIFY2(NodeAt(victim) == victimBefore, c.name);
            QCOMPARE(ReadPath(victim), stored);
        }
        QFile::remove(victim);
    }
    QDir(shared).removeRecursively();
    QDir(place.filePath("peruser")).removeRecursively();
}

// A save gives the new file the old one's owner and group. A file of another user, which would
// become the writer's, is left as it is (the per-user file is written), even in a folder that
// everyone may write; a group the user may not give gets none of the old group's access.
void TestSettingsFile::keepsOwnerAndGroupOrLeavesTheFile() {
    if (geteuid() != 0) QSKIP("needs root (files of other users)");
    constexpr uid_t Daemon = 1;
    const QString folder = place.filePath("open"), file = folder + "/tarnel.ini";
    const SettingsPaths paths{
        QFile::encodeName(file).toStdString(),
        QFile::encodeName(place.filePath("peruser/tarnel.ini")).toStdString()};
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool replaced;     // else the per-user file is written
        gid_t groupAfter;  // of the file replaced
        mode_t modeAfter;
    } cases[] = {
        {"the user's own file and group", Nobody, Nobody, 0664, true, Nobody, 0664},
        {"a group not the user's", Nobody, Daemon, 0660, true, Nobody, 0600},
        {"another user's file", Daemon, Daemon, 0666, false, Daemon, 0666},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        QDir(place.filePath("peruser")).removeRecursively();
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(place.filePath("peruser")));
        for (const QString& made : {folder, place.filePath("peruser")})
            chmod(QFile::encodeName(made), 0777);
        QVERIFY(WritePath(file, "[All]\nWallSize=25\n"));
        QCOMPARE(chown(QFile::encodeName(file), c.owner, c.group), 0);
        QCOMPARE(chmod(QFile::encodeName(file), c.mode), 0);
        const Node before = NodeAt(file);
        {
            const AsOrdinaryUser user(true);
            QVERIFY(user.switched);
            QVERIFY2(StoreSettingsText(paths, [](std::string& text) { text += "Saved=1\n"; }),
                     c.name);
        }
        const QString written = c.replaced ? file : place.filePath("peruser/tarnel.ini");
        QVERIFY2(ReadPath(written).endsWith("WallSize=25\nSaved=1\n"), c.name);
        struct stat st;
        QCOMPARE(stat(QFile::encodeName(file), &st), 0);
        QVERIFY2(st.st_uid == c.owner, c.name);
        QVERIFY2(st.st_gid == c.groupAfter, c.name);
        QVERIFY2((st.st_mode & 07777) == c.modeAfter, c.name);
        if (!c.replaced) QVERIFY2(NodeAt(file) == before, c.name);
    }
    QDir(folder).removeRecursively();
    QDir(place.filePath("peruser")).removeRecursively();
}

// Another user in a shared sticky folder cannot stop a save by planting links (or files) at
// the names its temporary file could take: those are not known beforehand.
void TestSettingsFile::plantedTemporaryNamesDoNotStopTheSave() {
    if (geteuid() != 0) QSKIP("needs root (other users' links)");
    constexpr uid_t Daemon = 1;
    const QString shared = place.filePath("shared"), file = shared + "/tarnel.ini";
    const QString victim = place.filePath("elsewhere/victim");
    const SettingsPaths paths{
        QFile::encodeName(file).toStdString(),
        QFile::encodeName(place.filePath("peruser/tarnel.ini")).toStdString()};
    QDir(shared).removeRecursively();
    QVERIFY(QDir().mkpath(shared));
    chmod(QFile::encodeName(shared), 01777);
    QVERIFY(WritePath(file, "[All]\nWallSize=25\n") && WritePath(victim, "victim\n"));
    QCOMPARE(chown(QFile::encodeName(file), Nobody, Nobody), 0);
    // The names a save of this process would once have tried, each another user's link.
    const QString stem = shared + "/.tarnel.ini." + QString::number(getpid()) + ".";
    for (int n = 0; n < 100; ++n) {
        const QByteArray planted = QFile::encodeName(stem + QString::number(n) + ".tmp");
        QCOMPARE(symlink(QFile::encodeName(victim), planted), 0);
        QCOMPARE(lchown(planted, Daemon, Daemon), 0);
    }
    {
        const AsOrdinaryUser user(true);
        QVERIFY(user.switched);
        QVERIFY(StoreSettingsText(paths, [](std::string& text) { text += "Saved=1\n"; }));
    }
    QCOMPARE(ReadPath(file), QByteArray("[All]\nWallSize=25\nSaved=1\n"));
    QCOMPARE(NodeAt(file).owner, Nobody);
    QCOMPARE(ReadPath(victim), QByteArray("victim\n"));
    QVERIFY(!QFile::exists(place.filePath("peruser/tarnel.ini")));
    QCOMPARE(QDir(shared).entryList(QDir::Hidden | QDir::System | QDir::Files).size(), 101);
    QDir(shared).removeRecursively();
    QFile::remove(victim);
}

// The per-user folders are made one inside the other, following a link on the way only where
// the kernel's rule for sticky folders would: a configuration folder kept elsewhere through a
// link of the user's own (or of the folder's owner) is used, one that another user's link in a
// shared folder leads to is never touched.
void TestSettingsFile::makesPerUserFoldersWhereLinksMayLead() {
    if (geteuid() != 0) QSKIP("needs root (other users' links)");
    constexpr uid_t Daemon = 1;
    const QString shared = place.filePath("shared"), target = place.filePath("elsewhere/config");
    const SettingsPaths paths{
        {}, QFile::encodeName(shared + "/config/tarnel/tarnel.ini").toStdString()};
    const struct {
        const char* name;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link", 0, Daemon, false},
        {"the user's own link", 0, 0, true},
        {"the folder owner's link", Nobody, Nobody, true},
    };
    for (const auto& c : cases) {
        QDir(shared).removeRecursively();
        QDir(target).removeRecursively();
        QVERIFY(QDir().mkpath(shared) && QDir().mkpath(target));
        chmod(QFile::encodeName(shared), 01777);
        chmod(QFile::encodeName(target), 0777);
        QCOMPARE(chown(QFile::encodeName(shared), c.folderOwner, c.folderOwner), 0);
        const QByteArray link = QFile::encodeName(shared + "/config");
        QCOMPARE(symlink(QFile::encodeName(target), link), 0);
        QCOMPARE(lchown(link, c.linkOwner, c.linkOwner), 0);
        const bool saved =
            StoreSettingsText(paths, [](std::string& text) { text += "[All]\nSaved=1\n"; });
        QVERIFY2(saved == c.followed, c.name);
        QVERIFY2(QFileInfo(target + "/tarnel").exists() == c.followed, c.name);
        if (c.followed) QCOMPARE(ReadPath(target + "/tarnel/tarnel.ini"), "[All]\nSaved=1\n");
        QVERIFY2(QFileInfo(link).isSymLink(), c.name);
    }
    QDir(shared).removeRecursively();
    QDir(target).removeRecursively();
}

// A save killed before its rename leaves its temporary file; the next save removes those that no
// writer holds locked, whatever process id their names carry (a writer in another PID namespace
// or on another NFS client has an id that means nothing here), and no other file.
void TestSettingsFile::removesTemporariesOfKilledSaves() {
    const QString folder = QFileInfo(SettingsFilePath()).path() + "/";
    const QString prefix = "." + QFileInfo(SettingsFilePath()).fileName() + ".";
    const QString dead = folder + prefix + "999999999.0.tmp";  // beyond any process id
    const QString unheld = folder + prefix + QString::number(getppid()) + ".3.tmp";
    const QString held = folder + prefix + "999999998.0.tmp";
    const QString other = folder + prefix + "12x.0.tmp";
    for (const QString& path : {dead, unheld, held, other})
        QVERIFY(WritePath(path, "[All]\nWallSi"));
    const int writer = open(QFile::encodeName(held), O_RDONLY | O_CLOEXEC);
    QVERIFY(writer >= 0 && flock(writer, LOCK_EX) == 0);
    SETTINGS("save");
    close(writer);
    const bool heldKept = QFile::exists(held), otherKept = QFile::exists(other);
    const bool deadGone = !QFile::exists(dead), unheldGone = !QFile::exists(unheld);
    for (const QString& path : {dead, unheld, held, other})
        QFile::remove(path);
    QVERIFY(deadGone);
    QVERIFY(unheldGone);
    QVERIFY(heldKept);
    QVERIFY(otherKept);
    QVERIFY(ReadFile().endsWith("CustomColorC15= 77\n"));
}

// Saves that went to the per-user file while the file beside the program could not take them
// are read at the next start that can replace that file again (the per-user file is the newer
// one), and then saved beside the program; after that the file beside is read again. Here the
// ordinary user may not replace root's file beside the program, and root may.
void TestSettingsFile::readsTheNewerFileWhenTheFileBesideTakesSavesAgain() {
    if (geteuid() != 0) QSKIP("needs root");
    QVERIFY(WritePath(SettingsFilePath(), StoredLines));
    chmod(QFile::encodeName(SettingsFilePath()), 0644);
    // Written a minute before the save, beyond the file system's clock ticks.
    struct timespec before[2];
    clock_gettime(CLOCK_REALTIME, &before[0]);
    before[0].tv_sec -= 60;
    before[1] = before[0];
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(SettingsFilePath()), before, 0), 0);
    {
        const AsOrdinaryUser user(true);
        QVERIFY(user.switched);
        SETTINGS("get");
        QCOMPARE(WallSize, 20);
        WallSize = 17;
        SETTINGS("save");
    }
    QVERIFY(ReadPath(perUser).contains("\nWallSize= 17\n"));
    ScrambleValues();
    SETTINGS("get");
    QCOMPARE(WallSize, 17);
    WallSize = 18;
    SETTINGS("save");
    QVERIFY(ReadFile().contains("\nWallSize= 18\n"));
    ScrambleValues();
    SETTINGS("get");
    QCOMPARE(WallSize, 18);
}

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
