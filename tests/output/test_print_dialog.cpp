// The print dialog beside a print server that offers a queue (with_print_queue.sh starts one):
// it lists the server's printers only, with no print-to-file entry and no output-file row.
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include "output/qt/send_to_printer.h"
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

    bool shown = false;
    QStringList printers, fileRow;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        if (auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < choice->count(); ++i)
                printers << choice->itemText(i);
        for (const char* name : {"lOutput", "filename", "fileBrowser"})
            if (auto* part = dialog->findChild<QWidget*>(QLatin1StringView(name));
                part && part->isVisible())
                fileRow << QLatin1StringView(name);
        dialog->reject();
    });
    SENDTOPRINTER();
    QVERIFY(shown);
    QCOMPARE(printers, QStringList{queue});
    QCOMPARE(fileRow, QStringList{});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
