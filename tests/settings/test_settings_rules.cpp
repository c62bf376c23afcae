// The rules around the settings file: its path, usable loaded values, a reachable window frame.
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>

#include "settings/loaded_values.h"
#include "settings/qt/reachable_frame.h"
#include "settings/qt/settings_path.h"
#include "settings/qt/settings_store.h"

// Qt Test runs the private slots as tests. A slot with the _data suffix is no test itself: it
// fills the table that the slot of the same name then runs through, once per row. The other slots
// loop over their own cases, where a failing QCOMPARE or QVERIFY returns from the slot and leaves
// out the later cases.
class TestSettingsRules : public QObject {
    Q_OBJECT
  private slots:
    void namesFileAfterExecutable_data();
    void namesFileAfterExecutable();
    void choosesPlace();
    void findsTheConfigurationFolder();
    void makesValuesUsable();
    void keepsFrameReachable_data();
    void keepsFrameReachable();
};

void TestSettingsRules::namesFileAfterExecutable_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain name") << "/opt/games/tarnel"
                                << "/opt/games/tarnel.ini";
    QTest::newRow("dotted folder") << "/opt/v1.10/tarnel"
                                   << "/opt/v1.10/tarnel.ini";
    QTest::newRow("dotted name") << "/opt/games/my.maze"
                                 << "/opt/games/my.maze.ini";
    QTest::newRow("version in name") << "/opt/games/tarnel-1.10"
                                     << "/opt/games/tarnel-1.10.ini";
    // Usual Linux file systems allow names of at most 255 bytes, so this folder cannot exist there
    // and the result has to come from the string alone.
    const QString deep = "/" + QString("d").repeated(300) + "/tarnel";
    QTest::newRow("longer than 260") << deep << "/" + QString("d").repeated(300) + "/tarnel.ini";
}

void TestSettingsRules::namesFileAfterExecutable() {
    QFETCH(QString, executable);
    QFETCH(QString, file);
    QCOMPARE(QString::fromStdString(SettingsFileBeside(executable.toStdString())), file);
}

// The shared place rule on what lies at both places.
void TestSettingsRules::choosesPlace() {
    const auto Beside = SettingsPlace::Beside, User = SettingsPlace::User;
    // An empty optional, for no file to read or no place to save.
    const std::optional<SettingsPlace> None;
    // The members are, in order: whether an entry lies there, its settings text if it has any, and
    // whether a save may go there. A missing file can still be writable, which is what allows a
    // first save.
    const SettingsFileState missingWritable{false, std::nullopt, true};
    const SettingsFileState missingLocked{false, std::nullopt, false};
    const SettingsFileState usable{true, "[All]\n", true};
    const SettingsFileState readOnly{true, "[All]\n", false};    // or hard-linked, or nearly full
    const SettingsFileState foreign{true, std::nullopt, false};  // FIFO, device, folder, UTF-16
    const struct {
        const char* name;
        SettingsFileState beside, perUser;
        std::optional<SettingsPlace> read, write;
    } cases[] = {
        {"portable copy, first run", missingWritable, missingWritable, None, Beside},
        {"portable copy", usable, usable, Beside, Beside},
        {"installed, first run", missingLocked, missingWritable, None, User},
        {"installed", missingLocked, usable, User, User},
        {"file left in a system folder", readOnly, missingWritable, Beside, User},
        {"then the user's own file", readOnly, usable, User, User},
        {"FIFO or device beside", foreign, missingWritable, None, User},
        {"FIFO beside, user file there", foreign, usable, User, User},
        {"per-user file foreign too", foreign, foreign, None, None},
        {"per-user file read-only", readOnly, readOnly, User, None},
        {"no per-user folder allowed", readOnly, missingLocked, Beside, None},
        {"per-user entry unusable", readOnly, foreign, Beside, None},
        {"per-user entry unusable, nothing beside", missingLocked, foreign, None, None},
    };
    // Reading and writing are chosen apart. With a read-only file beside the program and no
    // per-user file, the read is Beside and the write User; at the next start the per-user file is
    // usable, so both are User. A read-only per-user file is still read, though nothing can then
    // be saved.
    for (const auto& c : cases) {
        const SettingsFiles files = ChooseSettingsFiles(c.beside, c.perUser);
        QVERIFY2(files.read == c.read && files.write == c.write, c.name);
    }
    // No per-user folder known (no home at all): only the file beside the program.
    const SettingsFiles alone = ChooseSettingsFiles(readOnly, missingLocked, false);
    QVERIFY(alone.read == Beside && alone.write == None);
}

// The per-user file as the XDG base directory rules place it: a relative XDG_CONFIG_HOME is
// ignored, and without HOME the home folder comes from the password database.
void TestSettingsRules::findsTheConfigurationFolder() {
    const std::string home = getpwuid(geteuid())->pw_dir;
    const std::string file =
        (u'/' + QCoreApplication::applicationName() + QStringLiteral("/test_settings_rules.ini"))
            .toStdString();
    const struct {
        const char *home, *config;
        std::string folder;
    } cases[] = {
        {"/h", "/c", "/c"},
        {"/h", nullptr, "/h/.config"},
        {"/h", "", "/h/.config"},
        {"/h", "relative/config", "/h/.config"},
        {"/", nullptr, "/.config"},
        {nullptr, nullptr, home + "/.config"},
        {"", nullptr, home + "/.config"},
        {"relative", nullptr, home + "/.config"},
        {nullptr, "/c", "/c"},
    };
    for (const auto& c : cases) {
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        const SettingsPaths paths = CurrentSettingsPaths();
        QCOMPARE(QString::fromStdString(paths.perUser), QString::fromStdString(c.folder + file));
        QVERIFY(paths.beside.ends_with("/test_settings_rules.ini"));
    }
}

// A lock size of 0 stays 0 and any other value becomes 1. Wall sizes are held to 5 to 40. Maze
// sizes are held to 3 to 4095 and an even one is lowered to the odd number below, so 40 gives 39
// and 4096 gives 4095.
void TestSettingsRules::makesValuesUsable() {
    const struct {
        int32_t in, lock, wall, maze;
    } cases[] = {
        {0, 0, 5, 3},        {1, 1, 5, 3},        {2, 1, 5, 3},
        {3, 1, 5, 3},        {-1, 1, 5, 3},       {INT32_MIN, 1, 5, 3},
        {5, 1, 5, 5},        {6, 1, 6, 5},        {10, 1, 10, 9},
        {40, 1, 40, 39},     {41, 1, 40, 41},     {45, 1, 40, 45},
        {4095, 1, 40, 4095}, {4096, 1, 40, 4095}, {INT32_MAX, 1, 40, 4095},
    };
    for (const auto& c : cases) {
        QCOMPARE(UsableLockSize(c.in), c.lock);
        QCOMPARE(UsableWallSize(c.in), c.wall);
        QCOMPARE(UsableMazeSize(c.in), c.maze);
    }
}

void TestSettingsRules::keepsFrameReachable_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("frame");
    // A frame that misses the screens goes to (100, 100): 3200 is the first column right of both,
    // 1920 + 1280. One partly in view stays if enough of its title bar shows: at -480 a width of
    // 490 leaves 10 pixels and is kept, at -484 it leaves 6 and moves to 0. At top 1075 the frame
    // is lifted to 1080 - 350 = 730. Sizes are cut to the screen the frame lies on, as in 1280 x
    // 800 for the one at 2000.
    const struct {
        const char* name;
        int32_t left, top, width, height;
        QRect frame;
    } rows[] = {
        {"default", 100, 100, 490, 350, {100, 100, 490, 350}},
        {"partly off left and top", -8, -8, 490, 350, {-8, -8, 490, 350}},
        {"mostly off left", -480, 10, 490, 350, {-480, 10, 490, 350}},
        {"on second screen", 2000, 100, 490, 350, {2000, 100, 490, 350}},
        {"beyond right", 3200, 100, 490, 350, {100, 100, 490, 350}},
        {"above", 0, -400, 490, 350, {100, 100, 490, 350}},
        {"in the gap below screen 2", 1920, 900, 400, 120, {100, 100, 400, 120}},
        {"extreme place", INT32_MIN, INT32_MAX, 490, 350, {100, 100, 490, 350}},
        {"too small", 50, 50, 0, -5, {50, 50, 330, 100}},
        {"smallest", 50, 50, 330, 100, {50, 50, 330, 100}},
        {"too large", 0, 0, 100000, INT32_MAX, {0, 0, 1920, 1080}},
        {"taller than its screen", 100, 100, 490, 5000, {100, 100, 490, 1080}},
        {"huge on second screen", 2000, 100, 16384, 16384, {2000, 100, 1280, 800}},
        {"title bar above the top", 100, -30, 490, 350, {100, 0, 490, 350}},
        {"title bar at the bottom", 100, 1075, 490, 350, {100, 730, 490, 350}},
        {"title bar a sliver on the left", -484, 100, 490, 350, {0, 100, 490, 350}},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.left << r.top << r.width << r.height << r.frame;
}

void TestSettingsRules::keepsFrameReachable() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, frame);
    // Available areas: primary 1920 x 1080 at the origin, a second 1280 x 800 to its right.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800)};
    const StoredFrame stored{left, top, width, height};
    // The window's smallest size, as the toolbar sets it.
    const QSize smallest(330, 100);
    QCOMPARE(ReachableFrame(stored, screens, smallest), frame);
    // Without screens only the size bounds hold.
    const QSize bounded = ReachableFrame(stored, {}, smallest).size();
    // Clamping a size that already lies within both bounds changes nothing, so equality proves
    // that it is neither above MaxFrameExtent nor below the smallest size.
    QCOMPARE(bounded.boundedTo({MaxFrameExtent, MaxFrameExtent}).expandedTo(smallest), bounded);
    // With no screen to cut it to, the size may only be equal or larger than the expected one, for
    // example at least 1920 x 1080 in the "too large" row.
    QVERIFY(bounded.width() >= frame.width() && bounded.height() >= frame.height());
}

// This main creates a QCoreApplication, which is enough for the application name and needs no
// display. The moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestSettingsRules)
#include "test_settings_rules.moc"
