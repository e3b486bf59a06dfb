/*
 * Runs each of the four settings dialogs through its static Show once for each way out: OK, Cancel
 * and the close box, twelve rows in all. RunModal's callback sees the dialog while it is open. It
 * records the dialog's class and the ops calls so far, makes one change and leaves. The checks
 * then run after Show has returned.
 */
#include "SettingsFixture.h"
#include "frmEmg.h"
#include "frmOption.h"
#include "frmSC.h"
#include "frmkey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// Every settings dialog through the road the main window takes: shown modal, returning once it
// has unloaded, selecting the channel node on every way out, writing only on OK.
class TestSettingsShow : public QObject {
    Q_OBJECT
private slots:
    void showIsModalAndUnloads_data();
    void showIsModalAndUnloads();
};

void TestSettingsShow::showIsModalAndUnloads_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");
    for (const char *dialog : {"frmOption", "frmkey", "frmSC", "frmEmg"}) {
        for (const char *way : {"OK", "Cancel", "close"})
            QTest::addRow("%s, %s", dialog, way) << dialog << way;
    }
}

void TestSettingsShow::showIsModalAndUnloads()
{
    QFETCH(QString, dialog);
    QFETCH(QString, way);
    SettingsFixture f;
    const MemoryImage before = f.image;
    const std::function<void()> show = [&] {
        if (dialog == "frmOption")
            frmOption::Show(f.program, f.ops);
        else if (dialog == "frmkey")
            frmkey::Show(f.program, f.ops);
        else if (dialog == "frmSC")
            frmSC::Show(f.program, f.ops);
        else
            frmEmg::Show(f.program, f.ops);
    };
    QString modalClass;
    QStringList callsWhileOpen;
    const bool driven = RunModal(show, [&](QDialog *shown) {
        modalClass = shown->metaObject()->className();
        callsWhileOpen = f.ops.calls;
        // One change the user makes: the first list's next entry, or the first box toggled.
        const auto lists = shown->findChildren<QComboBox *>();
        if (!lists.isEmpty())
            lists.first()->setCurrentIndex((lists.first()->currentIndex() + 1) % lists.first()->count());
        else
            shown->findChildren<QCheckBox *>().first()->toggle();
        QPushButton *button = nullptr;
        for (QPushButton *b : shown->findChildren<QPushButton *>()) {
            // Looks for the button captioned with string 1093 for OK and 1094 otherwise; for
            // "close" the button is not used.
            if (b->text() == f.program.text(way == "OK" ? 1093 : 1094))
                button = b;
        }
        if (way == "close")
            shown->close();
        else
            QTest::mouseClick(button, Qt::LeftButton);
    });
    QVERIFY(driven);
    QCOMPARE(modalClass, dialog);
    // No ops call is made while the dialog is open.
    QVERIFY(callsWhileOpen.isEmpty());
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
    // One control was changed, so the image differs exactly when OK was used.
    QCOMPARE(f.image != before, way == "OK");
    // No modal widget is left once Show has returned.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestSettingsShow)
#include "tst_settings_show.moc"
