// The memory map driven through its real widgets: what it shows, the cell editor's keys, and
// what OK and the ways of closing leave in the radio image.
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "FakeMainWindowOps.h"
#include "frmMemoryMap.h"
#include "ImageState.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

struct Fixture : WidgetDriver<Fixture> {
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    frmMemoryMap *map = nullptr;

    Fixture()
    {
        program.locale = QLocale::c();
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
        CommitImage(program.image);
    }
    ~Fixture()
    {
        if (frmMemoryMap *open = frmMemoryMap::OpenInstance(program))
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MemoryImage &image() { return program.image.RadioImage; }
    // Shows the map without waiting; false when it never became active.
    bool open()
    {
        frmMemoryMap::Show(program, ops);
        map = frmMemoryMap::OpenInstance(program);
        if (!map)
            return false;
        map->activateWindow();
        return QTest::qWaitForWindowActive(map);
    }
    EditGrid *grid() { return map->msgMemory(); }
    QLineEdit *editor() { return map->txtMemory(); }
    QString cell(int row, int col) { return grid()->cellText(row, col); }
    // The cell of a radio address, typed over from the grid and committed with Enter.
    void edit(int address, const QString &text)
    {
        focusCell(address / 16 + 1, address % 16 + 1);
        type(text);
        press(Qt::Key_Return);
    }
};

}  // namespace

class TstMemoryMap : public QObject {
    Q_OBJECT
private slots:
    void showsImage();
    void addressAndValue_data();
    void addressAndValue();
    void editorKeys();
    void enterMoves_data();
    void enterMoves();
    void focusLeaveAndScroll();
    void okWritesChangedBytes_data();
    void okWritesChangedBytes();
    void closeWritesNothing_data();
    void closeWritesNothing();
    void oneInstance();
};

void TstMemoryMap::showsImage()
{
    Fixture f;
    f.image().setByte(0x0000, 0x0A);
    f.image().setByte(0x3FFF, 0xC3);
    QVERIFY(f.open());
    QCOMPARE(f.map->windowTitle(), QString("Memory Map"));
    QCOMPARE(f.map->CmdOK()->text(), QString("&OK"));
    QCOMPARE(f.map->CmdCancel()->text(), QString("&Cancel"));
    QCOMPARE(f.grid()->rows(), 1025);
    QCOMPARE(f.grid()->cols(), 17);
    QCOMPARE(f.cell(0, 1), QString("0"));
    QCOMPARE(f.cell(0, 16), QString("F"));
    QCOMPARE(f.cell(1, 0), QString("0"));
    QCOMPARE(f.cell(201, 0), QString("C8"));
    QCOMPARE(f.cell(1024, 0), QString("3FF"));
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        const QString want = QString::asprintf("%02X", f.image().byte(a));
        if (f.cell(a / 16 + 1, a % 16 + 1) != want)
            QFAIL(qPrintable(QString("address %1: %2, want %3").arg(a, 4, 16).arg(f.cell(a / 16 + 1, a % 16 + 1), want)));
    }
    QCOMPARE(f.cell(1, 1), QString("0A"));
    QCOMPARE(f.cell(1024, 16), QString("C3"));
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), 1);
    QCOMPARE(f.map->lblAddr()->text(), QString("0000"));
    QVERIFY(!f.editor()->isVisible());
}

void TstMemoryMap::addressAndValue_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("lblAddr");
    QTest::newRow("row 0") << 0x0005 << "05";
    QTest::newRow("0x0010") << 0x0010 << "10";
    QTest::newRow("0x03FA") << 0x03FA << "3FA";
    QTest::newRow("0x3FFF") << 0x3FFF << "3FFF";
}

void TstMemoryMap::addressAndValue()
{
    QFETCH(int, address);
    QFETCH(QString, lblAddr);
    Fixture f;
    f.image().setByte(address, 0xA5);
    QVERIFY(f.open());
    f.grid()->setCurrent(address / 16 + 1, address % 16 + 1);
    QCOMPARE(f.map->lblAddr()->text(), lblAddr);
    QCOMPARE(f.map->LblValue()->text(), QString("165"));
}

void TstMemoryMap::editorKeys()
{
    Fixture f;
    f.image().setByte(0x0000, 0x12);
    QVERIFY(f.open());

    // A hex key on the grid opens the editor with that one character.
    f.focusCell(1, 1);
    f.type("a");
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.editor());
    QCOMPARE(f.editor()->text(), QString("A"));
    QCOMPARE(f.editor()->cursorPosition(), 1);
    QCOMPARE(f.map->msgMemory()->editOldText(), QString("12"));
    f.type("g5");   // g is no hex digit
    QCOMPARE(f.editor()->text(), QString("A5"));
    f.type("7");    // a third one is refused
    QCOMPARE(f.editor()->text(), QString("A5"));
    f.press(Qt::Key_Backspace);
    f.type("b");
    QCOMPARE(f.editor()->text(), QString("AB"));
    f.editor()->selectAll();
    f.type("c");    // over a selection it passes
    QCOMPARE(f.editor()->text(), QString("C"));

    // Esc ends the edit only: the old text stays, the window stays open.
    f.press(Qt::Key_Escape);
    QVERIFY(!f.editor()->isVisible());
    QVERIFY(f.map->isVisible());
    QCOMPARE(f.cell(1, 1), QString("12"));
    QCOMPARE(QApplication::focusWidget(), f.grid());

    // Keys that are no hex digit open nothing.
    f.type("gz ");
    QVERIFY(!f.editor()->isVisible());

    f.type("a");
    f.type("5");
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(1, 1), QString("A5"));
    QCOMPARE(f.grid()->col(), 2);
    f.grid()->setCurrent(1, 1);
    QCOMPARE(f.map->LblValue()->text(), QString("165"));

    // The keypad's digits; a single digit is stored with a leading 0.
    f.focusCell(1, 3);
    f.press(Qt::Key_7, Qt::KeypadModifier);
    QCOMPARE(f.editor()->text(), QString("7"));
    f.press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.cell(1, 3), QString("07"));

    // Enter opens the editor on the cell's text, all selected; pasted text is cleaned.
    f.focusCell(1, 5);
    const QString before = f.cell(1, 5);
    f.press(Qt::Key_Return);
    QCOMPARE(f.editor()->text(), before);
    QCOMPARE(f.editor()->selectedText(), before);
    f.editor()->insert("g9-c4");
    QCOMPARE(f.editor()->text(), QString("9C"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(1, 5), QString("9C"));
    f.focusCell(1, 6);
    f.press(Qt::Key_Return);
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(1, 6), QString("FF"));
}

void TstMemoryMap::enterMoves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextCol");
    QTest::newRow("column 1") << 1 << 1 << 1 << 2;
    QTest::newRow("column 15") << 1 << 15 << 1 << 16;
    QTest::newRow("column 16") << 200 << 16 << 201 << 1;
    QTest::newRow("last cell") << 1024 << 16 << 1024 << 16;
}

void TstMemoryMap::enterMoves()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, nextRow);
    QFETCH(int, nextCol);
    Fixture f;
    QVERIFY(f.open());
    f.focusCell(row, col);
    f.type("3c");
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(row, col), QString("3C"));
    QCOMPARE(f.grid()->row(), nextRow);
    QCOMPARE(f.grid()->col(), nextCol);
    QVERIFY(f.grid()->viewport()->rect().contains(f.grid()->cellRect(nextRow, nextCol)));
}

void TstMemoryMap::focusLeaveAndScroll()
{
    Fixture f;
    f.image().setByte(0x0022, 0x44);
    QVERIFY(f.open());

    // A click elsewhere commits the open edit; the click opens the editor on its own cell.
    f.focusCell(2, 1);
    f.type("7");
    f.click(3, 3);
    QCOMPARE(f.cell(2, 1), QString("07"));
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.grid()->row(), 3);
    QCOMPARE(f.grid()->col(), 3);
    QCOMPARE(f.map->msgMemory()->editOldText(), QString("44"));
    f.press(Qt::Key_Backspace);
    f.click(4, 4);
    QCOMPARE(f.cell(3, 3), QString("FF"));

    // Scrolling cancels the edit.
    f.focusCell(5, 5);
    const QString old = f.cell(5, 5);
    f.type("e");
    QScrollBar *bar = f.grid()->verticalScrollBar();
    bar->setValue(bar->value() + 10);
    QVERIFY(!f.editor()->isVisible());
    QCOMPARE(f.cell(5, 5), old);
}

void TstMemoryMap::okWritesChangedBytes_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("OK clicked") << false;
    // Alt+O clicks OK without taking the focus from the open editor.
    QTest::newRow("Alt+O") << true;
}

void TstMemoryMap::okWritesChangedBytes()
{
    QFETCH(bool, byKey);
    Fixture f;
    QVERIFY(!IsImageModified(f.program.image));
    const MemoryImage before = f.image();
    const MemoryImage snapshot = f.program.image.ImageSnapshot;
    const uint8_t at0600 = before.byte(0x0600) == 0x5A ? 0x5B : 0x5A;
    const uint8_t at3FFF = before.byte(0x3FFF) == 0x01 ? 0x02 : 0x01;
    QVERIFY(f.open());

    f.edit(0x0600, QString::asprintf("%02x", at0600));
    // The last byte's edit is still open when OK is clicked.
    f.focusCell(1024, 16);
    f.type(QString::asprintf("%02X", at3FFF));
    // Another window writes meanwhile; that byte is not the map's to undo.
    f.image().setByte(0x1000, uint8_t(before.byte(0x1000) ^ 0xFF));
    if (byKey)
        f.press(Qt::Key_O, Qt::AltModifier);
    else
        QTest::mouseClick(f.map->CmdOK(), Qt::LeftButton);

    QTRY_VERIFY(!frmMemoryMap::OpenInstance(f.program));
    MemoryImage want = before;
    want.setByte(0x0600, at0600);
    want.setByte(0x3FFF, at3FFF);
    want.setByte(0x1000, uint8_t(before.byte(0x1000) ^ 0xFF));
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if (f.image().byte(a) != want.byte(a))
            QFAIL(qPrintable(QString("address %1").arg(a, 4, 16)));
    }
    QVERIFY(IsImageModified(f.program.image));
    QVERIFY(f.program.image.ImageSnapshot == snapshot);
    // The grid's texts reach the image before the map shows it and again before OK writes; then
    // the channel window reloads what was written.
    QCOMPARE(f.ops.calls,
             (QStringList{"SaveChannelData", "SaveChannelData", "ImageBytesWritten 2"}));

    // OK without an edit writes nothing and reloads nothing.
    f.ops.calls.clear();
    const MemoryImage unchanged = f.image();
    QVERIFY(f.open());
    QTest::mouseClick(f.map->CmdOK(), Qt::LeftButton);
    QVERIFY(!frmMemoryMap::OpenInstance(f.program));
    COMPARE_IMAGE(f.image(), unchanged);
    QCOMPARE(f.ops.calls, QStringList{"SaveChannelData"});
}

void TstMemoryMap::closeWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc on the grid") << "Esc";
    QTest::newRow("Esc on a button") << "EscButton";
    QTest::newRow("close box") << "close";
}

void TstMemoryMap::closeWritesNothing()
{
    QFETCH(QString, how);
    Fixture f;
    const MemoryImage before = f.image();
    QVERIFY(f.open());
    f.edit(0x0000, before.byte(0) == 0xEE ? "ED" : "EE");
    f.edit(0x2345, before.byte(0x2345) == 0x11 ? "12" : "11");
    f.focusCell(3, 3);
    f.type("9");  // an edit still open
    if (how == "Cancel") {
        QTest::mouseClick(f.map->CmdCancel(), Qt::LeftButton);
    } else if (how == "Esc") {
        f.press(Qt::Key_Escape);  // ends the edit
        QVERIFY(f.map->isVisible());
        f.press(Qt::Key_Escape);  // the window's cancel button
    } else if (how == "EscButton") {
        f.map->CmdOK()->setFocus();
        f.press(Qt::Key_Escape);
    } else {
        f.map->close();
    }
    QVERIFY(!frmMemoryMap::OpenInstance(f.program));
    COMPARE_IMAGE(f.image(), before);
    QCOMPARE(f.ops.calls, QStringList{"SaveChannelData"});
}

void TstMemoryMap::oneInstance()
{
    Fixture f;
    QVERIFY(f.open());
    frmMemoryMap *first = f.map;
    frmMemoryMap::Show(f.program, f.ops);
    frmMemoryMap::ShowModal(f.program, f.ops);  // returns at once: one is open
    QCOMPARE(frmMemoryMap::OpenInstance(f.program), first);
    int maps = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        maps += qobject_cast<frmMemoryMap *>(w) ? 1 : 0;
    QCOMPARE(maps, 1);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next opening, here modal, reads the image afresh.
    f.image().setByte(0x0100, 0x3D);
    QString shown;
    QVERIFY(RunModal<frmMemoryMap>([&] { frmMemoryMap::ShowModal(f.program, f.ops); },
                                   [&](frmMemoryMap *modal) {
                                       shown = modal->msgMemory()->cellText(0x11, 1);
                                       modal->CmdCancel()->click();
                                   }));
    QCOMPARE(shown, QString("3D"));
    QVERIFY(!frmMemoryMap::OpenInstance(f.program));
}

QTEST_MAIN(TstMemoryMap)
#include "tst_memory_map.moc"
