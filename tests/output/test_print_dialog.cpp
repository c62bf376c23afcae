// The print dialog beside a print server that offers a queue (with_print_queue.sh starts one):
// it lists the server's printers only, with no print-to-file entry and no output-file row.
#include <QApplication>
#include <QTest>

#include "output/qt/send_to_printer.h"
#include "print_dialog_seen.h"
#include "surface_fixture.h"

class TestPrintDialog : public QObject {
    Q_OBJECT
  private slots:
    void offersTheServersPrintersOnly();
};

void TestPrintDialog::offersTheServersPrintersOnly() {
    const QString queue = qEnvironmentVariable("TARNEL_TEST_QUEUE");
    QVERIFY2(!queue.isEmpty(), "run by with_print_queue.sh, which starts a print server");
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);

    PrintDialogSeen seen;
    ReadAndRejectPrintDialog(seen);
    SENDTOPRINTER();
    QVERIFY(seen.shown);
    QCOMPARE(seen.printers, QStringList{queue});
    QCOMPARE(seen.fileRow, QStringList{});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
