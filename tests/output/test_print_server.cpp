// The print command on a broken print server: whether the server is absent, refuses connections
// or takes them and never answers, Ctrl+P answers within seconds, with the print dialog (print
// to file and its output-file row offered) or a quiet return, and never holds the window for
// minutes.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "output/qt/print_server.h"
#include "output/qt/send_to_printer.h"
#include "print_dialog_seen.h"
#include "surface_fixture.h"

namespace {

// A command that has not returned by then froze the window: the test ends with that finding
// instead of waiting out the print system's own timeouts (minutes).
constexpr int FrozenSeconds = 20;

enum class Server { Silent, Refusing, Absent, Answering, Stalled };

// A unix socket at path: listening without ever accepting (the kernel takes the connection and
// nobody answers), bound but not listening (connections refused), or none at all.
int MakeServer(Server kind, const QString& path) {
    if (kind == Server::Absent || kind == Server::Stalled) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    if (kind == Server::Silent || kind == Server::Answering) listen(fd, 16);
    return fd;
}

// A loopback TCP server whose queue of connections is full, so that a new connection is never
// completed; its address as CUPS_SERVER names it. Closing the descriptors ends it.
QByteArray MakeStalledServer(std::vector<int>& fds) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 0) != 0) return {};
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    fds.push_back(fd);
    for (int i = 0; i < 4; ++i) {  // they fill the queue and are never accepted
        const int waiting = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(waiting, reinterpret_cast<sockaddr*>(&address), size);
        fds.push_back(waiting);
    }
    QThread::msleep(100);  // the handshakes of those that fit complete
    return "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
}

// Answers the first request on the listening socket with an HTTP error, as a server does that
// offers no such service.
std::thread AnswerOnce(int fd) {
    return std::thread([fd] {
        const int client = accept(fd, nullptr, nullptr);
        if (client < 0) return;
        char request[512];
        (void)!read(client, request, sizeof request);
        static constexpr char Answer[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        (void)!write(client, Answer, sizeof Answer - 1);
        close(client);
    });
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
    void silentOnlyWhenItTakesAndNeverAnswers_data();
    void silentOnlyWhenItTakesAndNeverAnswers();
    void printAnswersWithinSeconds_data();
    void printAnswersWithinSeconds();
};

void TestPrintServer::silentOnlyWhenItTakesAndNeverAnswers_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<bool>("fromClientConf");  // named in ~/.cups/client.conf, not CUPS_SERVER
    QTest::addColumn<bool>("silent");
    QTest::newRow("accepts, never answers") << Server::Silent << false << true;
    QTest::newRow("refuses") << Server::Refusing << false << false;
    QTest::newRow("absent") << Server::Absent << false << false;
    QTest::newRow("answers") << Server::Answering << false << false;
    QTest::newRow("connection never completes") << Server::Stalled << false << true;
    QTest::newRow("client.conf: accepts, never answers") << Server::Silent << true << true;
    QTest::newRow("client.conf: refuses") << Server::Refusing << true << false;
}

void TestPrintServer::silentOnlyWhenItTakesAndNeverAnswers() {
    QFETCH(Server, server);
    QFETCH(bool, fromClientConf);
    QFETCH(bool, silent);
    QTemporaryDir dir;
    const QString socketPath = dir.filePath(QStringLiteral("cups.sock"));
    const int fd = MakeServer(server, socketPath);
    QVERIFY(server == Server::Absent || server == Server::Stalled || fd >= 0);
    // libcups reads the client.conf of the HOME it was started with: the test's own.
    const QString userConf = QDir::home().filePath(QStringLiteral(".cups"));
    if (fromClientConf) {
        QVERIFY(QDir(userConf).mkpath(QStringLiteral(".")));
        QFile conf(userConf + QStringLiteral("/client.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("ServerName " + socketPath.toLocal8Bit() + "\n");
        conf.close();
        qunsetenv("CUPS_SERVER");
    } else {
        qputenv("CUPS_SERVER", socketPath.toLocal8Bit());
    }
    std::vector<int> stalled;
    if (server == Server::Stalled) {
        const QByteArray address = MakeStalledServer(stalled);
        QVERIFY(!address.isEmpty());
        qputenv("CUPS_SERVER", address);
    }
    QElapsedTimer clock;
    clock.start();
    std::thread answering;
    if (server == Server::Answering) answering = AnswerOnce(fd);
    const bool found = PrintServerSilent(300);
    const qint64 took = clock.elapsed();
    if (answering.joinable()) answering.join();
    for (int open : stalled)
        close(open);
    QDir(userConf).removeRecursively();
    if (fd >= 0) close(fd);
    QCOMPARE(found, silent);
    QVERIFY2(took < 2000, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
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
