// The print command on a broken print server: whether the server is absent, refuses connections
// or takes them and never answers, Ctrl+P answers within seconds, with the print dialog (print
// to file and its output-file row offered) or a quiet return, and never holds the window for
// minutes.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "output/qt/print_server.h"
#include "output/qt/send_to_printer.h"
#include "print_dialog_seen.h"
#include "surface_fixture.h"

namespace {

// A command that has not returned by then froze the window: the test ends with that finding
// instead of waiting out the print system's own timeouts (minutes).
constexpr int FrozenSeconds = 20;

enum class Server { Silent, Refusing, Absent };

// A unix socket at path: listening without ever accepting (the kernel takes the connection and
// nobody answers), bound but not listening (connections refused), or none at all.
int MakeServer(Server kind, const QString& path) {
    if (kind == Server::Absent) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    if (kind == Server::Silent) listen(fd, 16);
    return fd;
}

// Ends the process with a failure when not disarmed within FrozenSeconds.
class FreezeWatch {
  public:
    explicit FreezeWatch(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(FrozenSeconds),
                                  [this] { return disarmed_; })) {
                  std::fprintf(stderr, "FAIL!  : %s froze the window for %d s\n", what,
                               FrozenSeconds);
                  std::_Exit(1);
              }
          }) {}
    ~FreezeWatch() {
        {
            std::lock_guard lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread thread_;
};

}  // namespace

Q_DECLARE_METATYPE(Server)

class TestPrintServer : public QObject {
    Q_OBJECT
  private slots:
    void serverNames();
    void printAnswersWithinSeconds_data();
    void printAnswersWithinSeconds();
};

void TestPrintServer::serverNames() {
    const struct {
        const char* name;
        const char* socket;
        const char* host;
        int port;
    } cases[] = {
        {"/run/cups/cups.sock", "/run/cups/cups.sock", "", 631},
        {"printhost", "", "printhost", 631},
        {"printhost:8631", "", "printhost", 8631},
        {"printhost:8631/version=1.1", "", "printhost", 8631},
        {"printhost/version=1.1", "", "printhost", 631},
        {"printhost:0", "", "printhost", 631},
        {"::1", "", "::1", 631},
        {"", "", "localhost", 631},
    };
    for (const auto& c : cases) {
        const PrintServerAddress at = ParsePrintServer(c.name, 631);
        QCOMPARE(QString::fromStdString(at.socketPath), QString::fromLatin1(c.socket));
        QCOMPARE(QString::fromStdString(at.host), QString::fromLatin1(c.host));
        QCOMPARE(at.port, c.port);
    }
    qputenv("CUPS_SERVER", "elsewhere:9631");
    QCOMPARE(QString::fromStdString(ConfiguredPrintServer().host), QStringLiteral("elsewhere"));
    QCOMPARE(ConfiguredPrintServer().port, 9631);
}

void TestPrintServer::printAnswersWithinSeconds_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<bool>("dialog");
    // The silent server first: the print system keeps the first server it has talked to.
    QTest::newRow("accepts, never answers") << Server::Silent << false;
    QTest::newRow("refuses") << Server::Refusing << true;
    QTest::newRow("absent") << Server::Absent << true;
}

void TestPrintServer::printAnswersWithinSeconds() {
    QFETCH(Server, server);
    QFETCH(bool, dialog);
    QTemporaryDir dir;
    const QString socketPath = dir.filePath(QStringLiteral("cups.sock"));
    const int fd = MakeServer(server, socketPath);
    QVERIFY(server == Server::Absent || fd >= 0);
    qputenv("CUPS_SERVER", socketPath.toLocal8Bit());
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);

    PrintDialogSeen seen;
    ReadAndRejectPrintDialog(seen);
    QElapsedTimer clock;
    clock.start();
    {
        FreezeWatch watch("the print command");
        SENDTOPRINTER();
    }
    const qint64 took = clock.elapsed();
    if (fd >= 0) close(fd);
    QVERIFY2(took < 8000, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
    if (dialog) {  // no printers: a PDF file is the way to print, with its output-file row
        QVERIFY(seen.shown);
        QCOMPARE(seen.printers, QStringList{QStringLiteral("Print to File (PDF)")});
        QCOMPARE(seen.fileRow, (QStringList{"lOutput", "filename", "fileBrowser"}));
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestPrintServer)
#include "test_print_server.moc"
