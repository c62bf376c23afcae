// Where the Help command finds its page: a configured address, or the page beside the program in
// the build tree or in the installed tree; and that F1 opens it.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/help_page.h"
#include "app_fixture.h"
#include "core/qt/handles.h"

namespace {

// Creates an empty file along with any missing parent folders. A failed QVERIFY returns only from
// this helper, so the calling test still runs on.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class TestHelpPage : public QObject {
    Q_OBJECT
  public slots:
    // Has to be a slot because QDesktopServices calls it by the name given to setUrlHandler.
    void openUrl(const QUrl& url) { opened << url; }

  private slots:
    void address_data();
    void address();
    void f1OpensTheLocalPage();

  private:
    QList<QUrl> opened;
};

void TestHelpPage::address_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("present");  // files made under the temporary folder
    QTest::addColumn<QString>("expected");     // "@" stands for the temporary folder
    const QString beside = "@/bin/help.html", installed = "@/share/doc/tarnel/help.html";
    QTest::newRow("build tree") << "" << QStringList{"bin/help.html"} << beside;
    QTest::newRow("installed") << "" << QStringList{"share/doc/tarnel/help.html"} << installed;
    QTest::newRow("both: beside wins")
        << "" << QStringList{"bin/help.html", "share/doc/tarnel/help.html"} << beside;
    // With no page in either place the result is still an address, the installed one, rather than
    // an empty URL.
    QTest::newRow("neither: the installed place") << "" << QStringList{} << installed;
    QTest::newRow("configured web address")
        << "https://tarnel.example.org/help" << QStringList{"bin/help.html"}
        << "https://tarnel.example.org/help";
}

void TestHelpPage::address() {
    QFETCH(QString, configured);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& file : present)
        Touch(root.filePath(file));
    // The installed and neither rows put nothing in bin, so the program folder is made here for
    // them.
    QDir().mkpath(root.filePath("bin"));
    const QUrl url =
        HelpAddressFor(configured, QFile::encodeName(root.filePath("bin")).toStdString());
    // With a root of /tmp/x, "@/bin/help.html" becomes the file URL of /tmp/x/bin/help.html; a web
    // address has no "@" and is compared as it stands.
    if (expected.startsWith('@'))
        QCOMPARE(url, QUrl::fromLocalFile(QDir::cleanPath(expected.replace('@', root.path()))));
    else
        QCOMPARE(url, QUrl(expected));
}

void TestHelpPage::f1OpensTheLocalPage() {
    const QUrl address = HelpAddress();
    // Diverts addresses of this scheme to openUrl, so pressing F1 records the URL instead of
    // starting a browser.
    QDesktopServices::setUrlHandler(address.scheme(), this, "openUrl");
    QVERIFY(StartProgram());
    QTest::keyClick(MainWindow, Qt::Key_F1);
    // The program and the handler are taken down before the comparisons, since a failing QCOMPARE
    // leaves the test at once.
    StopProgram();
    QDesktopServices::unsetUrlHandler(address.scheme());
    QCOMPARE(opened, QList<QUrl>{address});
    // A build configured with a web address has no local page to check, so the test ends with the
    // URL comparison.
    if (address.isLocalFile()) {
        QCOMPARE(address.toLocalFile(), QCoreApplication::applicationDirPath() + "/help.html");
        QFile page(address.toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("Increase Border Size"));
    }
}

QTEST_MAIN(TestHelpPage)
#include "test_help_page.moc"
