// The communication note driven through its real widgets: what it shows and writes back, the
// cell editor's keys and mouse, the commit on OK and the revert on every other way out, and the
// call-list files it exports and imports.
#include "DataFile.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "Eliminator.h"
#include "FakeMainWindowOps.h"
#include "frmNote.h"
#include "ImageState.h"
#include "NoteEntries.h"
#include "NoteFiles.h"
#include "ProductName.h"
#include "Program.h"
#include "RefusedFiles.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using Bytes = QByteArray;

// The fixture owns a Program on the default image, with the fake ops, scripted prompter and
// scripted file chooser wired in, plus the frmNote under test. WidgetDriver<Fixture> supplies the
// focusCell, click, type and press calls the tests use.
struct Fixture : WidgetDriver<Fixture> {
    Program program;
    FakeOps ops;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // The dialog is created only by open(), so a test can change the image before the dialog reads
    // it.
    std::unique_ptr<frmNote> note;

    Fixture()
    {
        program.locale = QLocale::c();
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
        // The image is committed after loading, so image and snapshot start out equal. A later
        // image-to-snapshot comparison then sees only what the dialog changed.
        CommitImage(program.image);
        program.setPrompter(prompter);
        program.setFileChooser(chooser);
    }
    // A message box or file dialog that the test did not script fails it: checked as the test
    // ends and the fixture goes, after the dialog it opened has gone.
    ~Fixture()
    {
        // The dialog is destroyed first, so it and any prompt it raised are gone before the
        // scripts are checked.
        note.reset();
        // After a failure the script checks are skipped, so leftover expectations do not add a
        // second report on top of the first one.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
        QVERIFY2(chooser.verifyDone(), qPrintable(chooser.failureText()));
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;
    // This is the live image the dialog reads and writes. snapshot() is the commit point that
    // Cancel and close return to.
    MemoryImage &image() { return program.image.RadioImage; }
    const MemoryImage &snapshot() { return program.image.ImageSnapshot; }

    // Every byte a pattern; the note fields empty but for the eighth byte of every name, which
    // the dialog must carry. Committed.
    void patternFill()
    {
        // Worked bytes: address 0 holds 3, address 1 holds 10, and address 37 holds 262, which
        // wraps to 6. Neighbouring bytes always differ by 7 modulo 256.
        for (int a = 0; a < ImageMap::ImageSize; ++a)
            image().setByte(a, uint8_t(a * 7 + 3));
        for (int i = 0; i < ImageMap::NoteEntryCount; ++i) {
            image().fill(Note::IdAddress(i), ImageMap::NoteIdSize, 0);
            image().fill(Note::NameAddress(i), ImageMap::NoteNameSize, 0);
        }
        CommitImage(program.image);
    }
    bool open()
    {
        // The dialog is shown and activated so that typed keys reach it. open() returns false if
        // the window does not become active within qWaitForWindowActive's timeout.
        note = std::make_unique<frmNote>(program, ops);
        note->show();
        note->activateWindow();
        return QTest::qWaitForWindowActive(note.get());
    }
    EditGrid *grid() { return note->MSHFlexGrid1(); }
    QLineEdit *editor() { return note->Text2(); }
    QString cell(int row, int col) { return grid()->cellText(row, col); }
    // The note block of the live image, for whole-block comparisons between two fixtures.
    QByteArray block() { return image().slice(ImageMap::NoteBlock, ImageMap::NoteBlockSize); }
};

// The payload is taken by value, so CompressBytes changes only this copy and the caller's bytes
// stay as they were.
QByteArray Compressed(QByteArray payload)
{
    CompressBytes(payload);
    return payload;
}

// A note block of every kind of entry: full fields, short ones, foreign bytes, eighth bytes set.
QByteArray SampleBlock()
{
    MemoryImage m;
    for (int i = 0; i < ImageMap::NoteEntryCount; ++i) {
        // Worked IDs: entry 3 gets 1191, and entry 127 gets 127*397 = 50419.
        Note::SetEntryId(m, i, QString::number(i * 397 % 100000));
        // The name is N plus the entry number in base 36, written three times and cut to 1 + i%7
        // characters. Entry 11 gives Nb, then NbNbNb, cut to five: NbNbN. Entry 7 is cut to N
        // alone.
        Note::SetEntryName(m, i, QStringLiteral("N%1").arg(i, 0, 36).repeated(3).left(1 + i % 7));
        // The eighth name byte runs from 0x80 for entry 0 up to 0xFF for entry 127.
        m.setByte(Note::NameAddress(i) + 7, uint8_t(0x80 + i));
    }
    // Entry 9 gets é, a byte outside ASCII. It shows as abcé in grid row 10 after an import.
    Note::SetEntryName(m, 9, QStringLiteral("abc\u00e9"));
    return m.slice(ImageMap::NoteBlock, ImageMap::NoteBlockSize);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Returns true only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class tst_note : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTextsInBothLanguages();
    void showRunsModalAndUnloads();
    void fieldsShowAndSaveBack_data();
    void fieldsShowAndSaveBack();
    void okWritesOnlyTheBlockAndCommits();
    void okStoresAnOpenEditorFirst();
    void everyOtherWayOutReverts_data();
    void everyOtherWayOutReverts();
    void gridKeys_data();
    void gridKeys();
    void mouseOpensTheEditor();
    void commitGoesIntoItsOwnCell();
    void pasteKeepsTheLoadedBytes();

    void exportThenImportRoundTrips();
    void exportCancelledOrFailing_data();
    void exportCancelledOrFailing();
    void importKeptByOkOnly_data();
    void importKeptByOkOnly();
    void importRefusesBadFiles_data();
    void importRefusesBadFiles();
    void importOfPipeReturnsAtOnce();
};

void tst_note::loadShowsTextsInBothLanguages()
{
    struct Expected {
        uint8_t language;
        const char *caption, *number, *name, *import, *exportText;
    };
    const Expected cases[] = {
        {Language::English, "Communication Note", "NO.", "Name", "Import", "Export"},
        {Language::Chinese, "通信录", "序号", "名称", "导入", "导出"},
    };
    for (const Expected &e : cases) {
        Fixture f;
        // Row and column are set to other values first, so the checks below show that opening
        // resets both to 1.
        f.program.CurrentLanguage = e.language;
        f.program.CurrentGridRow = 7;
        f.program.CurrentGridCol = 3;
        QVERIFY(f.open());
        QCOMPARE(f.note->windowTitle(), QString::fromUtf8(e.caption));
        QCOMPARE(f.cell(0, 0), QString::fromUtf8(e.number));
        QCOMPARE(f.cell(0, 1), QStringLiteral("CALL ID"));
        QCOMPARE(f.cell(0, 2), QString::fromUtf8(e.name));
        QCOMPARE(f.note->CmdIn()->text(), QString::fromUtf8(e.import));
        QCOMPARE(f.note->CmdOut()->text(), QString::fromUtf8(e.exportText));
        QCOMPARE(f.note->CmdOK()->text(), Text(e.language, 1093));
        QCOMPARE(f.note->CmdCannel()->text(), Text(e.language, 1094));
        // There are 128 entries below a header row, numbered 0 to 127.
        QCOMPARE(f.grid()->rows(), 129);
        QCOMPARE(f.grid()->cols(), 3);
        QCOMPARE(f.cell(1, 0), QStringLiteral("0"));
        QCOMPARE(f.cell(128, 0), QStringLiteral("127"));
        QCOMPARE(f.grid()->row(), 1);
        QCOMPARE(f.grid()->col(), 1);
        QCOMPARE(f.program.CurrentGridRow, 1);
        QCOMPARE(f.program.CurrentGridCol, 1);
        QVERIFY(!f.editor()->isVisible());
        QCOMPARE(f.grid()->cellAlignment(1, 2), Qt::Alignment(Qt::AlignCenter));
    }
}

void tst_note::showRunsModalAndUnloads()
{
    Fixture f;
    Note::SetEntryId(f.image(), 0, QStringLiteral("555"));
    CommitImage(f.program.image);
    // This byte lies outside the note block and is deliberately not committed.
    f.image().setByte(ImageMap::SquelchLevel, 9);  // another dialog's uncommitted write
    // frmNote::Show creates the dialog and runs it modally. The second lambda sees the grid
    // already loaded from the image.
    QVERIFY(RunModal<frmNote>([&] { frmNote::Show(f.program, f.ops); }, [](frmNote *note) {
        QCOMPARE(note->MSHFlexGrid1()->cellText(1, 1), QStringLiteral("555"));
        note->CmdCannel()->click();
    }));
    QVERIFY(!QApplication::activeModalWidget());
    // Cancel restores the commit point, which undoes the squelch byte written by the other dialog
    // as well.
    COMPARE_IMAGE(f.image(), f.snapshot());
    // Exactly one ops call is made, even though the dialog was cancelled.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void tst_note::fieldsShowAndSaveBack_data()
{
    QTest::addColumn<bool>("isName");
    QTest::addColumn<int>("entry");
    QTest::addColumn<Bytes>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Bytes>("saved");

    QTest::newRow("ID of three digits") << false << 0 << Bytes("123\0\0", 5) << "123"
                                        << Bytes("123\0\0", 5);
    // A field holds what its cell shows: nothing survives behind its first 0x00.
    QTest::newRow("ID ends at the first 0x00")
        << false << 1 << Bytes::fromHex("3100333435") << "1" << Bytes::fromHex("3100000000");
    // Entry 3 is the one shown in grid row 4.
    QTest::newRow("ID across two rows") << false << 3 << Bytes("98765") << "98765" << Bytes("98765");
    QTest::newRow("last ID") << false << 127 << Bytes("00001") << "00001" << Bytes("00001");
    QTest::newRow("name of seven") << true << 127 << Bytes("ABCDEFG") << "ABCDEFG" << Bytes("ABCDEFG");
    QTest::newRow("lower case from a file stays") << true << 5 << Bytes("abc\0\0\0\0", 7) << "abc"
                                                  << Bytes("abc\0\0\0\0", 7);
    // Each byte shows as the Latin-1 character of the same value and is written back unchanged.
    QTest::newRow("foreign bytes travel")
        << true << 6 << Bytes("\xC4\xE9 a\x7F\xFF!") << QString::fromLatin1("\xC4\xE9 a\x7F\xFF!")
        << Bytes("\xC4\xE9 a\x7F\xFF!");
    // Bytes after the first 0x00 are not shown, and saving clears them to zero.
    QTest::newRow("name ends at the first 0x00")
        << true << 8 << Bytes("\xE9 a\x7F\0zz", 7) << QString::fromLatin1("\xE9 a\x7F")
        << Bytes("\xE9 a\x7F\0\0\0", 7);
}

void tst_note::fieldsShowAndSaveBack()
{
    QFETCH(bool, isName);
    QFETCH(int, entry);
    QFETCH(Bytes, stored);
    QFETCH(QString, shown);
    QFETCH(Bytes, saved);

    Fixture f;
    f.patternFill();
    const int address = isName ? Note::NameAddress(entry) : Note::IdAddress(entry);
    f.image().setSlice(address, stored);
    CommitImage(f.program.image);
    // The expected image is the pattern image with only the tested field replaced.
    MemoryImage expected = f.image();
    expected.setSlice(address, saved);

    QVERIFY(f.open());
    // Entry n sits on grid row n+1, with the ID in column 1 and the name in column 2.
    QCOMPARE(f.cell(entry + 1, isName ? 2 : 1), shown);
    f.note->CmdOK()->click();
    COMPARE_IMAGE(f.image(), expected);  // the eighth byte of every name is pattern and stays
    QCOMPARE(f.snapshot(), expected);
}

void tst_note::okWritesOnlyTheBlockAndCommits()
{
    Fixture f;
    f.patternFill();
    Note::SetEntryId(f.image(), 2, QStringLiteral("777"));
    Note::SetEntryName(f.image(), 2, QStringLiteral("OLD"));
    CommitImage(f.program.image);
    MemoryImage expected = f.image();
    expected.setSlice(Note::IdAddress(0), Bytes("42\0\0\0", 5));
    expected.setSlice(Note::NameAddress(0), Bytes("NEW-1\0\0", 7));
    expected.fill(Note::IdAddress(2), 5, 0);    // emptied cells clear their whole field
    expected.fill(Note::NameAddress(2), 7, 0);

    QVERIFY(f.open());
    f.focusCell(1, 1);
    // Trace: 42 and Enter store the ID and move to the name. new-1 is stored upper-cased as NEW-1,
    // and the second Enter moves to row 2's ID.
    Fixture::type(QStringLiteral("42\rnew-1\r"));
    f.focusCell(3, 1);
    // Trace: Enter opens row 3's ID with its text selected, Backspace deletes it, and Enter stores
    // the empty cell and moves to the name. The same three keys then empty the name.
    Fixture::type(QStringLiteral("\r\b\r\r\b\r"));
    COMPARE_IMAGE(f.image(), f.snapshot());  // nothing written before OK
    f.note->CmdOK()->click();
    COMPARE_IMAGE(f.image(), expected);
    QCOMPARE(f.snapshot(), expected);
    // OK makes the same single ops call as Cancel does.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void tst_note::okStoresAnOpenEditorFirst()
{
    Fixture f;
    QVERIFY(f.open());
    f.focusCell(4, 2);
    Fixture::type(QStringLiteral("ZED"));
    QVERIFY(f.editor()->isVisible());
    f.note->CmdOK()->click();  // no focus move: OK itself must store the editor
    // Grid row 4 is entry 3.
    QCOMPARE(Note::EntryName(f.image(), 3), QStringLiteral("ZED"));
    QCOMPARE(Note::EntryName(f.snapshot(), 3), QStringLiteral("ZED"));
}

void tst_note::everyOtherWayOutReverts_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("close box") << "close";
}

void tst_note::everyOtherWayOutReverts()
{
    QFETCH(QString, way);
    Fixture f;
    Note::SetEntryId(f.image(), 0, QStringLiteral("11"));
    CommitImage(f.program.image);
    const MemoryImage committed = f.image();
    // Written by other dialogs since the last commit point, as the tree's road leaves them.
    f.image().setByte(ImageMap::SquelchLevel, 9);
    Note::SetEntryId(f.image(), 1, QStringLiteral("22"));

    QVERIFY(f.open());
    // The grid is read from the live image, so the uncommitted 22 of entry 1 appears in grid row
    // 2.
    QCOMPARE(f.cell(2, 1), QStringLiteral("22"));
    f.focusCell(1, 1);
    Fixture::type(QStringLiteral("99\r"));
    f.note->CmdOut()->setFocus();
    if (way == "cancel")
        f.note->CmdCannel()->click();
    else
        f.note->close();
    QVERIFY(!f.note->isVisible());
    // Cancel and the close box both restore the commit point. They drop the dialog's own 99 and
    // the other dialogs' uncommitted writes alike.
    COMPARE_IMAGE(f.image(), committed);
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void tst_note::gridKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editorText");  // "-" when the editor is closed
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("currentCol");

    // A digit opens the editor holding just that digit. The cell keeps 12345 until the edit is
    // stored.
    QTest::newRow("digit opens an ID alone") << 1 << 1 << "12345" << "7" << "7" << "12345" << 1 << 1;
    QTest::newRow("Esc puts the old text back") << 1 << 1 << "12345" << "7\x1b" << "-" << "12345" << 1 << 1;
    // Enter in an ID column moves to the same row's name, and Enter in a name column moves to the
    // next row's ID.
    QTest::newRow("Enter in an ID moves to its name") << 1 << 1 << "" << "42\r" << "-" << "42" << 1 << 2;
    QTest::newRow("Enter opens with the text") << 5 << 1 << "123" << "\r" << "123" << "123" << 5 << 1;
    QTest::newRow("typing replaces the selection") << 5 << 1 << "123" << "\r9\r" << "-" << "9" << 5 << 2;
    // Over an ID cell, letters and blanks are ignored: no editor opens and the cell keeps its
    // text.
    QTest::newRow("letters and blank open no ID") << 1 << 1 << "12" << "a !" << "-" << "12" << 1 << 1;
    QTest::newRow("ID editor takes digits only") << 1 << 1 << "" << "1a-2\r" << "-" << "12" << 1 << 2;
    QTest::newRow("ID keeps five") << 1 << 1 << "" << "1234567\r" << "-" << "12345" << 1 << 2;
    // Letters are upper-cased and ! and 9 are kept, so ab!Z9 is stored as AB!Z9. Enter on row 2's
    // name moves to row 3's ID.
    QTest::newRow("name upper-cased") << 2 << 2 << "" << "ab!Z9\r" << "-" << "AB!Z9" << 3 << 1;
    QTest::newRow("lower case opens a name") << 2 << 2 << "" << "q" << "Q" << "" << 2 << 2;
    QTest::newRow("blank opens no name") << 2 << 2 << "X" << " [" << "-" << "X" << 2 << 2;
    // The blank, [, ` and { are dropped, leaving ABC.
    QTest::newRow("name editor drops blank and [") << 2 << 2 << "" << "A B[C`{\r" << "-" << "ABC" << 3 << 1;
    QTest::newRow("name keeps seven") << 2 << 2 << "" << "ABCDEFGHI\r" << "-" << "ABCDEFG" << 3 << 1;
    // Enter on the last row's name wraps the current cell to row 1's ID.
    QTest::newRow("last name wraps to the top") << 128 << 2 << "" << "Q\r" << "-" << "Q" << 1 << 1;
    // AB, then Backspace, then C leaves AC.
    QTest::newRow("Backspace edits") << 7 << 2 << "" << "AB\bC\r" << "-" << "AC" << 8 << 1;
}

void tst_note::gridKeys()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, editorText);
    QFETCH(QString, after);
    QFETCH(int, currentRow);
    QFETCH(int, currentCol);

    Fixture f;
    QVERIFY(f.open());
    // The text is set straight into the grid, so the image is not touched.
    f.grid()->setCellText(row, col, before);
    f.focusCell(row, col);
    Fixture::type(keys);
    // The value "-" means the editor has closed, and focus must be back on the grid.
    QCOMPARE(f.editor()->isVisible(), editorText != "-");
    if (editorText != "-") {
        QCOMPARE(f.editor()->text(), editorText);
        QCOMPARE(QApplication::focusWidget(), f.editor());
    } else {
        QCOMPARE(QApplication::focusWidget(), f.grid());
    }
    QCOMPARE(f.cell(row, col), after);
    QCOMPARE(f.grid()->row(), currentRow);
    QCOMPARE(f.grid()->col(), currentCol);
    QVERIFY(f.note->isVisible());
    // Nothing reaches the image during editing, however the keys end.
    COMPARE_IMAGE(f.image(), f.snapshot());
}

void tst_note::mouseOpensTheEditor()
{
    Fixture f;
    Note::SetEntryName(f.image(), 9, QStringLiteral("FIRST"));
    Note::SetEntryId(f.image(), 20, QStringLiteral("321"));
    CommitImage(f.program.image);
    QVERIFY(f.open());

    // A right click does not open the editor.
    f.click(10, 2, Qt::RightButton);
    QVERIFY(!f.editor()->isVisible());
    f.click(10, 2);
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.editor()->text(), QStringLiteral("FIRST"));
    QCOMPARE(f.editor()->selectedText(), QStringLiteral("FIRST"));
    // The editor is placed over the cell it edits.
    QVERIFY(f.grid()->cellRect(10, 2).intersects(f.editor()->geometry()));
    Fixture::type(QStringLiteral("NEXT"));

    // Clicking another cell stores the open one and opens over the new one.
    f.click(21, 1);
    QCOMPARE(f.cell(10, 2), QStringLiteral("NEXT"));
    QVERIFY(f.editor()->isVisible());
    QCOMPARE(f.editor()->text(), QStringLiteral("321"));
    // ID cells take at most five characters. Names keep seven, as gridKeys shows.
    QCOMPARE(f.editor()->maxLength(), 5);
    QVERIFY(f.grid()->cellRect(21, 1).intersects(f.editor()->geometry()));
}

// The current cell moves to another row and column (by code, as a command would move it) while
// the editor stays open; the commit, by Tab, goes into the cell the edit was opened on.
void tst_note::commitGoesIntoItsOwnCell()
{
    for (const int col : {int(frmNote::ColId), int(frmNote::ColName)}) {
        Fixture f;
        QVERIFY(f.open());
        // The other column, where the current cell is moved while the edit stays open.
        const int other = col == frmNote::ColId ? frmNote::ColName : frmNote::ColId;
        f.grid()->setCellText(4, other, QStringLiteral("4"));
        f.grid()->setCellText(6, other, QStringLiteral("6"));
        f.focusCell(4, col);
        Fixture::type(QStringLiteral("12"));
        QVERIFY(f.editor()->isVisible());
        f.grid()->setCurrent(6, other);
        Fixture::press(Qt::Key_Tab);
        QVERIFY(!f.editor()->isVisible());
        // The 12 goes to row 4, where the edit began, and not to the current row 6. Neither of the
        // cells preset in the other column changes.
        QCOMPARE(f.cell(4, col), QStringLiteral("12"));
        QCOMPARE(f.cell(4, other), QStringLiteral("4"));
        QCOMPARE(f.cell(6, other), QStringLiteral("6"));
        QCOMPARE(f.cell(6, col), QString());
    }
}

// Bytes from a call-list file stay as they are when the editor opens on them; a paste after them
// brings only what the keys type, in the room that is left.
void tst_note::pasteKeepsTheLoadedBytes()
{
    Fixture f;
    f.image().setSlice(Note::NameAddress(0), Bytes("ab\xE9", 3));
    CommitImage(f.program.image);
    QVERIFY(f.open());
    f.focusCell(1, 2);
    Fixture::type(QStringLiteral("\r"));
    // The loaded byte 0xE9 shows as é and is kept even though typing could not enter it.
    QCOMPARE(f.editor()->text(), QStringLiteral("ab\u00e9"));
    // The cursor moves to the end without selecting, so the paste appends instead of replacing.
    f.editor()->end(false);
    QApplication::clipboard()->setText(QStringLiteral("c\u00e9 d\u4e2d-efg"));
    QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
    // Trace: c and d are upper-cased, é, the blank and 中 are dropped, and e and f follow. Only
    // four places remain of seven, so CD-E is kept and fg is lost.
    QCOMPARE(f.editor()->text(), QStringLiteral("ab\u00e9CD-E"));
    f.note->CmdOK()->click();
    // The name field holds the three loaded bytes as they were, then CD-E, filling all seven.
    QCOMPARE(f.image().slice(Note::NameAddress(0), 7), Bytes("ab\xE9", 3) + "CD-E");
}

void tst_note::exportThenImportRoundTrips()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("calls.note"));
    const QByteArray sample = SampleBlock();

    Fixture f;
    // NoteFileName starts as new, and the save dialog is offered it as its directory.
    QCOMPARE(f.program.NoteFileName, QStringLiteral("new"));
    f.image().setSlice(ImageMap::NoteBlock, sample);
    CommitImage(f.program.image);
    QVERIFY(f.open());
    f.chooser.ExpectSave(path, [](const ScriptedFileChooser::Request &r) {
        return r.dir == QLatin1String("new") && r.filter == QLatin1String("note Files (*.note)");
    });
    f.note->CmdOut()->click();
    // An export stores the chosen path as the next proposal.
    QCOMPARE(f.program.NoteFileName, path);

    QByteArray payload = ReadFile(path);
    QVERIFY(ExpandBytes(payload));
    // The expanded file is 1680 bytes: a 16-byte header followed by the whole note block.
    QCOMPARE(payload.size(), 1680);
    QCOMPARE(payload.left(16), Bytes("SLQFEO\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"));
    QCOMPARE(payload.mid(16), sample);

    // A second export proposes the name chosen last and replaces the file.
    f.focusCell(1, 1);
    // Editing entry 0's ID before the second export shows that the grid reaches the file without
    // OK.
    Fixture::type(QStringLiteral("5\r"));
    f.chooser.ExpectSave(path, [&](const ScriptedFileChooser::Request &r) { return r.dir == path; });
    f.note->CmdOut()->click();
    payload = ReadFile(path);
    QVERIFY(ExpandBytes(payload));
    // The ID 5 is written with its remaining four bytes zeroed.
    QCOMPARE(payload.mid(16, 5), Bytes("5\0\0\0\0", 5));
    // OK commits f, so its block is the one the import below must reproduce.
    f.note->CmdOK()->click();

    // Into an image whose note is empty: the block comes back byte for byte.
    Fixture g;
    QVERIFY(g.open());
    g.chooser.ExpectOpen(path, [](const ScriptedFileChooser::Request &r) {
        // Unlike the save dialog, the open dialog is offered an empty directory.
        return r.dir.isEmpty() && r.filter == QLatin1String("note Files (*.note)");
    });
    g.note->CmdIn()->click();
    // The imported block equals the exported one byte for byte, including every eighth name byte.
    QCOMPARE(g.block(), f.block());
    QCOMPARE(g.cell(1, 1), QStringLiteral("5"));
    QCOMPARE(g.cell(10, 2), QStringLiteral("abc\u00e9"));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
    QVERIFY2(g.chooser.verifyDone(), qPrintable(g.chooser.failureText()));
    QVERIFY2(g.prompter.verifyDone(), qPrintable(g.prompter.failureText()));
}

void tst_note::exportCancelledOrFailing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Cancel in the save dialog") << true;
    QTest::newRow("folder missing") << false;
}

void tst_note::exportCancelledOrFailing()
{
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder does not exist inside the temporary directory, so writing the file fails.
    const QString path = dir.filePath(QStringLiteral("missing/calls.note"));

    Fixture f;
    QVERIFY(f.open());
    f.focusCell(1, 1);
    Fixture::type(QStringLiteral("31\r"));
    // With no path the save dialog is cancelled, and no prompt is expected.
    f.chooser.ExpectSave(cancel ? QString() : path);
    if (!cancel) {
        // The failure prompt names the path in native separators, uses the product name as title,
        // shows a warning icon and offers only OK.
        f.prompter.ExpectMatching(QStringLiteral("write failure"), [&](const Prompter::Prompt &p) {
            return p.text.contains(QDir::toNativeSeparators(path)) && p.title == ProductName
                && p.icon == QMessageBox::Warning && p.buttons == QMessageBox::Ok;
        }, QMessageBox::Ok);
    }
    f.note->CmdOut()->click();
    // A failed write still stores the chosen path. A cancelled dialog leaves the name as new.
    QCOMPARE(f.program.NoteFileName, cancel ? QStringLiteral("new") : path);
    // The grid reached the image before the dialog, without a commit point.
    QCOMPARE(Note::EntryId(f.image(), 0), QStringLiteral("31"));
    QCOMPARE(Note::EntryId(f.snapshot(), 0), QString());
    QVERIFY(!QFile::exists(path));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

void tst_note::importKeptByOkOnly_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK keeps it") << "ok";
    QTest::newRow("Cancel drops it") << "cancel";
    QTest::newRow("close box drops it") << "close";
}

void tst_note::importKeptByOkOnly()
{
    QFETCH(QString, way);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("calls.note"));
    // The ten bytes after the letters are not examined.
    QByteArray payload("SLQFEO\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 16);
    payload.append(SampleBlock());
    QVERIFY(WriteFile(path, Compressed(payload)));

    Fixture f;
    f.patternFill();
    // The image as committed before the import, with the pattern all around the block.
    const MemoryImage committed = f.image();
    MemoryImage imported = committed;
    imported.setSlice(ImageMap::NoteBlock, SampleBlock());

    QVERIFY(f.open());
    f.chooser.ExpectOpen(path);
    f.note->CmdIn()->click();
    // An import changes the live image and the grid at once, but not the snapshot.
    COMPARE_IMAGE(f.image(), imported);
    QCOMPARE(f.snapshot(), committed);
    QCOMPARE(f.cell(1, 1), Note::EntryId(imported, 0));

    if (way == "ok")
        f.note->CmdOK()->click();
    else if (way == "cancel")
        f.note->CmdCannel()->click();
    else
        f.note->close();
    // Only OK commits the import. Cancel and the close box return to the commit point, so the
    // snapshot equals the image in every case.
    COMPARE_IMAGE(f.image(), way == "ok" ? imported : committed);
    QCOMPARE(f.snapshot(), f.image());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void tst_note::importRefusesBadFiles_data()
{
    QTest::addColumn<Bytes>("content");     // empty with "missing" for no file at all
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("text");      // the prompt's text; empty for no prompt
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("namesFile");

    // The payload is the note block's size in bytes, all set to A.
    const QByteArray block(ImageMap::NoteBlockSize, 'A');
    const QString wrong = QStringLiteral("Incorrect File Type.");
    const QString product = ProductName;
    // The header letters in lower case, followed by ten 0xFF bytes.
    QByteArray lower("slqfeo");
    lower.append(10, char(0xFF));
    QTest::newRow("letters in lower case") << Compressed(lower + block) << false << wrong << product << false;
    // A file that starts with the data-file header but carries an image-sized body is refused as
    // the wrong type.
    QTest::newRow("image file") << Compressed(DataFileHeader() + QByteArray(16384, 'A')) << false
                                << wrong << product << false;
    // One byte short of the full header-plus-block payload is refused.
    QTest::newRow("payload one byte short") << Compressed(DataFileHeader() + block.left(1663)) << false
                                            << wrong << product << false;
    // Only this case uses Error as the prompt title.
    QTest::newRow("stream that cannot expand") << Bytes("\x05", 1) << false << wrong << "Error" << false;
    // An empty file gives no prompt and changes nothing.
    QTest::newRow("empty file") << Bytes() << false << QString() << QString() << false;
    // A raw file over 1 MiB is refused with a prompt that names the file. A file that only expands
    // past 1 MiB is refused without naming it.
    QTest::newRow("larger than 1 MiB") << Bytes((1 << 20) + 1, 0) << false << wrong << product << true;
    QTest::newRow("payload larger than 1 MiB") << ZeroRunStream((1 << 20) + 1) << false << wrong
                                               << product << false;
    // For a missing file, "*" accepts any prompt text, but the prompt must name the file.
    QTest::newRow("file gone") << Bytes() << true << "*" << product << true;
}

void tst_note::importRefusesBadFiles()
{
    QFETCH(Bytes, content);
    QFETCH(bool, missing);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(bool, namesFile);

    QByteArray check = content;
    // Confirms that this row's bytes really do fail to expand, so the case tests what its name
    // says.
    if (QByteArray(QTest::currentDataTag()) == "stream that cannot expand")
        QVERIFY(!ExpandBytes(check));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.note"));
    if (!missing)
        QVERIFY(WriteFile(path, content));

    Fixture f;
    // Entry 0 holds 1, so the grid check below shows that a refused file replaces no cells.
    Note::SetEntryId(f.image(), 0, QStringLiteral("1"));
    CommitImage(f.program.image);
    QVERIFY(f.open());
    const MemoryImage before = f.image();
    f.chooser.ExpectOpen(path);
    if (!text.isEmpty()) {
        f.prompter.ExpectMatching(text, [&](const Prompter::Prompt &p) {
            const bool textOk = text == QLatin1String("*") || p.text.startsWith(text);
            // Naming the file must match namesFile in both directions: named when expected, and
            // absent otherwise.
            const bool fileOk = p.text.contains(QDir::toNativeSeparators(path)) == namesFile;
            return textOk && fileOk && p.title == title && p.icon == QMessageBox::Critical
                && p.buttons == QMessageBox::Ok;
        }, QMessageBox::Ok);
    }
    f.note->CmdIn()->click();
    COMPARE_IMAGE(f.image(), before);
    QCOMPARE(f.cell(1, 1), QStringLiteral("1"));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // Cancel in the open dialog: nothing at all.
    f.chooser.ExpectOpen(QString());
    f.note->CmdIn()->click();
    COMPARE_IMAGE(f.image(), before);
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

// A named pipe is refused unopened: opening one without a writer would hold the window.
void tst_note::importOfPipeReturnsAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("calls.note"));
    // A named pipe at the path the chooser returns, with no writer attached.
    NamedPipe pipe(path);
    QVERIFY(pipe.IsReady());

    Fixture f;
    QVERIFY(f.open());
    const MemoryImage before = f.image();
    f.chooser.ExpectOpen(path);
    f.prompter.ExpectMatching("the refusal", [&](const Prompter::Prompt &p) {
        return p.text.startsWith(QStringLiteral("Incorrect File Type."))
            && p.text.contains(QDir::toNativeSeparators(path)) && p.title == ProductName
            && p.icon == QMessageBox::Critical;
    }, QMessageBox::Ok);
    // The clock bounds the import to one second, and the pipe must never be opened for reading.
    QElapsedTimer clock;
    clock.start();
    f.note->CmdIn()->click();
    QVERIFY2(clock.elapsed() < 1000, "the import waited on the pipe");
    QVERIFY(!pipe.WasOpenedForReading());
    COMPARE_IMAGE(f.image(), before);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

QTEST_MAIN(tst_note)
#include "tst_note.moc"
