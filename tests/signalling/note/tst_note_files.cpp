// Call-list files without the dialog: an export that fails part-way keeps the old file, one onto
// a pipe or a device is refused, and random bytes offered for import are a broken stream.
#include "DataFileIO.h"
#include "Eliminator.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ImageState.h"
#include "NoteFiles.h"
#include "Program.h"
#include "RefusedFiles.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <optional>

namespace {

}  // namespace

// Each slot runs with a fresh prompter and file chooser from init, and cleanup then checks each of
// them against its script, so a slot only scripts the prompts and dialogs it expects.
class TestNoteFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exportOnFullDiskKeepsOldFile();
    void exportOntoNoFileIsRefused_data();
    void exportOntoNoFileIsRefused();
    void exportOntoLinkLoopTellsTheSystemsReason();
    void exportAgainUnderTheLongestName();
    void importOfRandomBytesIsAnError_data();
    void importOfRandomBytesIsAnError();

private:
    // One temporary folder for the whole object, used by exportOnFullDiskKeepsOldFile and the
    // import rows; the other cases make their own QTemporaryDir so their folder listings show only
    // their own entries.
    QTemporaryDir dir;
    // Shared by every slot, so NoteFileName carries over from one case to the next; each case sets
    // it before writing.
    Program program;
    std::optional<ScriptedPrompter> prompter;  // fresh for each row: a failed row leaves nothing
    std::optional<ScriptedFileChooser> chooser;
};

// Runs before every slot and every data row. emplace destroys the previous prompter and chooser
// and builds new ones, and the program is handed the new objects, so a row never sees another
// row's expectations.
void TestNoteFiles::init()
{
    // Resets the image, so the import rows compare against the default image and not one left
    // behind by an earlier row.
    LoadDefaultImage(program.image);
    program.setPrompter(prompter.emplace());
    program.setFileChooser(chooser.emplace());
}

// A prompt or file dialog nobody scripted fails the row that raised it.
void TestNoteFiles::cleanup()
{
    // After a failure, unmet expectations would only add more messages; returning keeps the first
    // failure as the reported one.
    if (QTest::currentTestFailed())
        return;
    // failureText supplies the message when the prompter's script is not done.
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    QVERIFY2(chooser->verifyDone(), qPrintable(chooser->failureText()));
}

void TestNoteFiles::exportOnFullDiskKeepsOldFile()
{
    program.NoteFileName = dir.filePath("calls.note");
    QVERIFY(WriteNoteFile(program, QByteArray(ImageMap::NoteBlockSize, '1')));
    const QByteArray old = ReadAll(program.NoteFileName);
    // The old file must be longer than the 16-byte limit set below, so that the second export
    // cannot finish under that limit.
    QVERIFY(old.size() > 16);
    // Listing the folder beforehand lets the end of the case catch any extra file the failed
    // export leaves next to the note file.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    prompter->ExpectMatching(
        "the system's reason",
        [&](const Prompter::Prompt &p) {
            // The warning must begin with the system's text for EFBIG and name the file exactly
            // once, in native separators.
            return p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614"
                && p.buttons == QMessageBox::Ok && p.text.startsWith(qt_error_string(EFBIG))
                && p.text.count(QDir::toNativeSeparators(program.NoteFileName)) == 1;
        },
        QMessageBox::Ok);
    // Starts true, so only the failing write itself can make the check below pass.
    bool written = true;
    {
        // The limit holds only inside this block, so the reads and listings after it are not held
        // to 16 bytes.
        const FileSizeLimit full(16);
        // If the limit could not be set, the write would succeed and the case would fail for the
        // wrong reason.
        QVERIFY(full.IsActive());
        written = WriteNoteFile(program, QByteArray(ImageMap::NoteBlockSize, '2'));
    }
    QVERIFY(!written);
    // Checked here and not only in cleanup, so the warning is known to come from this write.
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    QCOMPARE(ReadAll(program.NoteFileName), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestNoteFiles::exportOntoNoFileIsRefused_data()
{
    // Only the "file" row is meant to be replaced; the "pipe" row without a link tests a pipe
    // named directly.
    QTest::addColumn<QString>("kind");  // "pipe", "device" or "file"
    QTest::addColumn<bool>("link");
    QTest::newRow("pipe") << "pipe" << false;
    QTest::newRow("link to a pipe") << "pipe" << true;
    QTest::newRow("link to a device") << "device" << true;
    QTest::newRow("link to a file") << "file" << true;
}

// Only a regular file is replaced, also through a link, which then stays; a pipe or a device
// is left unopened and the user told so.
void TestNoteFiles::exportOntoNoFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, link);
    const QTemporaryDir rowDir;
    const QString target = rowDir.filePath(kind);
    // Only the pipe rows make one; it records whether the export ever opened it.
    std::optional<NamedPipe> pipe;
    if (kind == "pipe") {
        QVERIFY(pipe.emplace(target).IsReady());
    } else if (kind == "device") {
        // Making a device node can need rights the test does not have, so the row is skipped
        // rather than failed.
        if (!MakeNullDevice(target))
            QSKIP("no device nodes can be made here");
    } else {
        // The file row first gets a real note file, so that the export has something to replace.
        program.NoteFileName = target;
        QVERIFY(WriteNoteFile(program, QByteArray(ImageMap::NoteBlockSize, '1')));
    }
    // With a link, the note file name is a symbolic link named kind + ".note" that points at the
    // target.
    program.NoteFileName = link ? rowDir.filePath(kind + ".note") : target;
    if (link)
        QVERIFY(QFile::link(target, program.NoteFileName));
    // These snapshots are compared after the export: the link must still look the same, and a
    // refused target must be untouched.
    const QString linkLook = LookAt(program.NoteFileName);
    const QString targetLook = LookAt(target);
    const auto entries = [&] {
        // QDir::System is added so that the pipe and the device node appear in the listing.
        return QDir(rowDir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    };
    const QStringList before = entries();

    const bool refused = kind != "file";
    // The expected refusal is text 12141 combined with the note file's path by AboutFile, and the
    // whole text is compared.
    const QString refusal = AboutFile(program.text(12141), program.NoteFileName);
    if (refused)
        prompter->ExpectMatching(
            "the refusal",
            [&](const Prompter::Prompt &p) {
                return p.text == refusal && p.icon == QMessageBox::Warning
                    && p.title == "MORVA ZR-614";
            },
            QMessageBox::Ok);
    const QByteArray block(ImageMap::NoteBlockSize, '2');
    QCOMPARE(WriteNoteFile(program, block), !refused);
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    // Even after a successful replace, the link is still the same link and was not turned into a
    // regular file.
    QCOMPARE(LookAt(program.NoteFileName), linkLook);
    // No entry is added or removed, so nothing temporary is left in the folder.
    QCOMPARE(entries(), before);
    if (refused) {
        QCOMPARE(LookAt(target), targetLook);
        if (pipe)
            QVERIFY(!pipe->WasOpenedForReading() && !pipe->WasOpenedForWriting());
    } else {
        // The written file goes through ExpandBytes, and the payload from byte 16 on must equal
        // the block.
        QByteArray payload = ReadAll(target);
        QVERIFY(ExpandBytes(payload));
        QCOMPARE(payload.mid(16), block);
    }
}

// Links that lead round in a circle: the export fails with the system's reason, as any failed
// write, and the links stay.
void TestNoteFiles::exportOntoLinkLoopTellsTheSystemsReason()
{
    const QTemporaryDir rowDir;
    program.NoteFileName = rowDir.filePath("loop.note");
    // loop.note is made first as a link to a back.note that does not exist yet; the next line
    // closes the circle by pointing back.note at loop.note.
    QVERIFY(QFile::link(rowDir.filePath("back.note"), program.NoteFileName));
    QVERIFY(QFile::link(program.NoteFileName, rowDir.filePath("back.note")));
    const QString look = LookAt(program.NoteFileName);

    prompter->ExpectMatching(
        "the system's reason",
        [&](const Prompter::Prompt &p) {
            return p.text == AboutFile(qt_error_string(ELOOP), program.NoteFileName)
                && p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614";
        },
        QMessageBox::Ok);
    QVERIFY(!WriteNoteFile(program, QByteArray(ImageMap::NoteBlockSize, '2')));
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    QCOMPARE(LookAt(program.NoteFileName), look);
    // Exactly the two links remain, so the failed export left nothing else in the folder.
    QCOMPARE(QDir(rowDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"back.note", "loop.note"}));
}

// A file of the longest name the folder takes is exported, and exported again over itself.
void TestNoteFiles::exportAgainUnderTheLongestName()
{
    const QTemporaryDir rowDir;
    // NAME_MAX - 5 letters plus the five characters of ".note" make a name exactly NAME_MAX long,
    // for example 250 + 5 = 255 when NAME_MAX is 255.
    const QString name = QString(NAME_MAX - 5, QLatin1Char('n')) + ".note";
    program.NoteFileName = rowDir.filePath(name);
    QVERIFY(WriteNoteFile(program, QByteArray(ImageMap::NoteBlockSize, '1')));
    const QByteArray block(ImageMap::NoteBlockSize, '2');
    // The second write goes over the existing file, so whatever the export creates beside it must
    // also fit the folder's name limit.
    QVERIFY(WriteNoteFile(program, block));
    QByteArray payload = ReadAll(program.NoteFileName);
    QVERIFY(ExpandBytes(payload));
    QCOMPARE(payload.mid(16), block);
    // QDir::Hidden is added so that a leftover dot-named file would also appear in the listing.
    QCOMPARE(QDir(rowDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{name});
}

void TestNoteFiles::importOfRandomBytesIsAnError_data()
{
    QTest::addColumn<QByteArray>("content");
    // A fixed seed makes the rows the same bytes on every run.
    QRandomGenerator random(5110);
    // The first pass keeps all 2000 bytes random. The other two write a 24-bit big-endian length
    // into bytes 4 to 6; for example, 0x100001 gives 0x10, 0x00, 0x01.
    for (const int declared : {0, 0x100001, 0xFFFFFF}) {
        QByteArray bytes(2000, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        if (declared) {  // the first pass declares more than the expander's bound
            bytes[4] = char(declared >> 16);
            bytes[5] = char(declared >> 8);
            bytes[6] = char(declared);
        }
        // bounded(1, 256) gives 1 to 255, so the last byte is never zero.
        bytes.back() = char(random.bounded(1, 256));
        // Rows are named by their declared length, 0 for the fully random pass.
        QTest::addRow("random bytes, n = %d", declared) << bytes;
    }
}

void TestNoteFiles::importOfRandomBytesIsAnError()
{
    QFETCH(QByteArray, content);
    const QString path = dir.filePath("random.note");
    QFile f(path);
    // The whole content must reach the disk, or the row would test a shorter file.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    f.close();
    // Kept, so the end of the case can show that the failed import left the radio image as it was.
    const MemoryImage before = program.image.RadioImage;

    // The open dialog that ImportNoteFile raises is answered with this file.
    chooser->ExpectOpen(path);
    prompter->ExpectMatching(
        "a broken stream",
        [](const Prompter::Prompt &p) {
            // The error is the fixed English text "Incorrect File Type." with the title "Error"
            // and a critical icon.
            return p.text == "Incorrect File Type." && p.title == "Error"
                && p.icon == QMessageBox::Critical;
        },
        QMessageBox::Ok);
    QVERIFY(!ImportNoteFile(program, nullptr));
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    QVERIFY2(chooser->verifyDone(), qPrintable(chooser->failureText()));
    QVERIFY(program.image.RadioImage == before);
}

QTEST_MAIN(TestNoteFiles)
#include "tst_note_files.moc"
