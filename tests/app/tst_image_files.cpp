/*
 * Tests the image-file commands (New, Open, Save and Save As) against a temporary folder. A fake
 * main window records which window operations each command calls, and a scripted prompter and file
 * chooser fail the test on any prompt or dialog that was not scripted. init builds a fresh program
 * whose default image is marked as saved, and cleanup checks that every scripted step was used
 * before tearing everything down. Each test then checks the file on disk (a 16-byte header
 * followed by the image, compressed), the image in memory and its snapshot, the current file name,
 * and whether the image still counts as changed since the last save.
 */
#include "AddressSpaceCap.h"
#include "DataFile.h"
#include "DataFileIO.h"
#include "DialogTestSupport.h"
#include "Eliminator.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ImageFiles.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "RefusedFiles.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

#include <cerrno>
#include <climits>

#include <unistd.h>

namespace {

// The main window as the file commands see it. The channel grid is one pending edit that
// SaveChannelData writes into the image, as the real grid writes its texts.
struct FakeOps : MainWindowOps {
    // Kept so RefreshAll can sample the image's state and SaveChannelData can write the pending
    // grid edit into it.
    Program &program;
    // Names of the window operations called, in call order. SaveChannelData is not recorded, so it
    // never shows up in the lists the tests compare.
    QStringList calls;
    // A pending grid edit as (address, byte). While set, every SaveChannelData writes it again, so
    // the image keeps differing from its saved baseline until a save takes it in.
    std::optional<std::pair<int, uint8_t>> gridEdit;
    // True when the image had no uncommitted change at the moment RefreshAll ran. This lets a test
    // show that Open commits the loaded image before it refreshes the window.
    bool committedAtRefresh = false;

    explicit FakeOps(Program &p) : program(p) {}
    // Records the call and samples the commit state at this moment, not when the command returns.
    void RefreshAll() override
    {
        calls << "RefreshAll";
        committedAtRefresh = !IsImageModified(program.image);
    }
    void RefreshMainCaption() override { calls << "RefreshMainCaption"; }
    void TransferFocusChannel() override { calls << "TransferFocusChannel"; }
    void CommitOpenForms() override { calls << "CommitOpenForms"; }
    // Writes the same byte on each call, so calling it repeatedly is harmless. With no pending
    // edit it does nothing.
    void SaveChannelData() override
    {
        if (gridEdit)
            program.image.RadioImage.setByte(gridEdit->first, gridEdit->second);
    }
    void RefreshChannel() override { calls << "RefreshChannel"; }
    void SelectChannelNode() override { calls << "SelectChannelNode"; }
    void RefreshPortPanel() override { calls << "RefreshPortPanel"; }
    QWidget *MainWidget() override { return nullptr; }
};

// The payload is taken by value and compressed in place, so the caller's array stays as it was.
// The result is the compressed stream that a file of the program would hold.
QByteArray Compressed(QByteArray payload)
{
    CompressBytes(payload);
    return payload;
}

// Builds a matcher that needs exact equality of text, icon and title. It captures by value, so the
// arguments may go out of scope before the prompt is raised.
ScriptedPrompter::Match PromptIs(const QString &text, QMessageBox::Icon icon, const QString &title)
{
    return [=](const Prompter::Prompt &p) { return p.text == text && p.icon == icon && p.title == title; };
}

}  // namespace

// Fixture state is rebuilt by init before every test function and torn down by cleanup after it,
// so no test sees files, prompts or window calls left over from another.
class TestImageFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveThenOpenRoundTrips();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveOnFullDiskKeepsOldFile_data();
    void saveOnFullDiskKeepsOldFile();
    void failureNamesTheFileOnce();
    void saveAfterOpenWritesOpenedFile();
    void newAsksAndResetsName();
    void openAsksWhenImageDiffersFromSaved();
    void openAfterOfferedSave_data();
    void openAfterOfferedSave();
    void saveOntoNoFileIsRefused_data();
    void saveOntoNoFileIsRefused();
    void saveOntoLinkLoopTellsTheSystemsReason_data();
    void saveOntoLinkLoopTellsTheSystemsReason();
    void saveThroughLinkWritesItsFile();
    void saveAgainUnderTheLongestName();

private:
    // Fails the current test if a scripted prompt or dialog has not been used yet, or if an
    // unscripted one was raised. Tests call it after each command, so the next step starts with an
    // empty script.
    void Check();
    // Saves the current image as `name` in the temporary folder through Save As.
    QString SaveAs(const QString &name);

    // Held in optionals so init and cleanup can construct and destroy them once per test function,
    // in a chosen order.
    std::optional<QTemporaryDir> dir;
    std::optional<Program> program;
    std::optional<FakeOps> ops;
    std::optional<FileState> files;
    // Owned here and deleted in cleanup. The program holds references to both, so they must
    // outlive it.
    ScriptedPrompter *prompter = nullptr;
    ScriptedFileChooser *chooser = nullptr;
};

// The prompter and chooser are attached before any command can run. MarkImageSaved comes last, so
// every test starts with the default image as its saved baseline and with nothing counted as
// changed.
void TestImageFiles::init()
{
    dir.emplace();
    program.emplace();
    prompter = new ScriptedPrompter;
    chooser = new ScriptedFileChooser;
    program->setPrompter(*prompter);
    program->setFileChooser(*chooser);
    LoadDefaultImage(program->image);
    ApplyModelLimits(program->image);
    ops.emplace(*program);
    files.emplace();
    MarkImageSaved(*program, *ops, *files);
}

void TestImageFiles::cleanup()
{
    // A prompt or file dialog nobody scripted fails the test that raised it.
    const bool prompts = QTest::currentTestFailed() || prompter->verifyDone();
    const bool dialogs = QTest::currentTestFailed() || chooser->verifyDone();
    const QString failures = prompter->failureText() + QLatin1Char('\n') + chooser->failureText();
    // Teardown order matters: ops refers to program, and program refers to the prompter and
    // chooser, so each is destroyed before the things it refers to.
    ops.reset();
    program.reset();
    delete prompter;
    delete chooser;
    files.reset();
    dir.reset();
    // Verified only after teardown, because a failing QVERIFY2 returns at once and would otherwise
    // leave the fixture alive. When the test has already failed, this check passes, so it does not
    // hide the first failure.
    QVERIFY2(prompts && dialogs, qPrintable(failures));
}

void TestImageFiles::Check()
{
    QVERIFY2(prompter->verifyDone(), qPrintable(prompter->failureText()));
    QVERIFY2(chooser->verifyDone(), qPrintable(chooser->failureText()));
}

// Scripts the save dialog to answer `path`, then runs Save As. It returns the path whether or not
// the save went through, so callers that care must check the file themselves.
QString TestImageFiles::SaveAs(const QString &name)
{
    const QString path = dir->filePath(name);
    chooser->ExpectSave(path);
    SaveImageFileAs(*program, *ops, *files);
    return path;
}

// Every byte gets a value that varies with its address: for example, address 0x0101 gives 257*7 +
// 1 = 1800, which is stored as 0x08. The three bytes set afterwards override the pattern at their
// addresses.
void TestImageFiles::saveThenOpenRoundTrips()
{
    MemoryImage &image = program->image.RadioImage;
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        image.setByte(a, uint8_t(a * 7 + (a >> 8)));
    image.setByte(0x0600, 0xA5);  // a byte no dialog interprets
    image.setByte(0x0000, 0x42);  // row 0, the radio-information block
    // Open reads this stored byte back as the image's model code, and the band limits then follow
    // from that code.
    image.setByte(ImageMap::StoredModelCode, 0x03);
    const MemoryImage saved = image;

    // No file has been named yet, so the dialog is expected to suggest "Untitled" and to offer
    // only the program's file type.
    chooser->ExpectSave(dir->filePath("radio.qk"), [](const ScriptedFileChooser::Request &r) {
        return r.dir == "Untitled" && r.filter == "qk Files (*.qk)";
    });
    QVERIFY(SaveImageFileAs(*program, *ops, *files));
    QCOMPARE(program->CurrentFileName, dir->filePath("radio.qk"));
    QVERIFY(!ops->calls.contains("CommitOpenForms"));  // saving is no commit point

    // The file is exactly the stream of the header and the image.
    QByteArray payload = ReadAll(dir->filePath("radio.qk"));
    QVERIFY(ExpandBytes(payload));
    // 16400 bytes is the 16-byte header plus the 16384-byte image compared just below. The header
    // is the six-character signature followed by ten 0xFF bytes.
    QCOMPARE(payload.size(), 16400);
    QCOMPARE(payload.left(16), QByteArray("SLQFEO") + QByteArray(10, char(0xFF)));
    QCOMPARE(payload.mid(16), saved.toByteArray());

    // Another image in memory, saved away, then the file again.
    program->image.RadioImage.fill(0, ImageMap::ImageSize, 0x00);
    program->image.ModelCode = 0x31;
    MarkImageSaved(*program, *ops, *files);
    ops->calls.clear();
    chooser->ExpectOpen(dir->filePath("radio.qk"), [](const ScriptedFileChooser::Request &r) {
        return r.filter == "qk Files (*.qk)";
    });
    OpenImageFile(*program, *ops, *files);
    Check();

    // The opened image becomes both the live image and its snapshot, and the commit happens before
    // RefreshAll samples it.
    COMPARE_IMAGE(program->image.RadioImage, saved);
    QVERIFY(program->image.ImageSnapshot == saved);
    QVERIFY(ops->committedAtRefresh);
    QCOMPARE(program->image.ModelCode, uint8_t(0x03));
    QCOMPARE(program->image.RxFreqMax, BandLimits(0x03).rxMax);
    // Opening takes exactly these two window calls, in this order.
    QCOMPARE(ops->calls, QStringList({"RefreshAll", "RefreshMainCaption"}));
    QCOMPARE(program->CurrentFileName, dir->filePath("radio.qk"));
}

// Each row is one kind of bad input. `title` is the title the refusal must carry, and `namesFile`
// says whether the refusal text must contain the file's path.
void TestImageFiles::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");  // "bytes", "directory", "pipe", "device" or "missing"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("incorrectType");  // the message is text 1319
    QTest::addColumn<bool>("namesFile");

    const QByteArray good = BuildImagePayload(MemoryImage());
    const QByteArray stream = Compressed(good);
    const QString product = "MORVA ZR-614";

    // One byte short of the exact payload size, and one byte over it. Both are well-formed
    // streams, so only the size test can reject them.
    QTest::newRow("16399 bytes") << "bytes" << Compressed(good.left(16399)) << product << true << false;
    QTest::newRow("16401 bytes") << "bytes" << Compressed(good + '\0') << product << true << false;
    QByteArray lower = good;
    lower.replace(0, 6, "slqfeo");
    QTest::newRow("lower-case header") << "bytes" << Compressed(lower) << product << true << false;
    // A header of another data-file kind, padded out. The file decompresses fine but is of the
    // wrong type.
    QTest::newRow("call-list payload")
        << "bytes" << Compressed(DataFileHeader() + QByteArray(1664, char(0xFF))) << product << true << false;
    QTest::newRow("one byte") << "bytes" << QByteArray(1, '\x01') << "Error" << true << false;
    // Streams that cannot be expanded carry the "Error" title instead of the program's title.
    QTest::newRow("truncated stream") << "bytes" << stream.left(stream.size() / 2) << "Error" << true << false;
    QByteArray garbage(3000, '\0');
    QRandomGenerator rng(614);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    garbage[garbage.size() - 1] = '\x03';
    QTest::newRow("garbage") << "bytes" << garbage << "Error" << true << false;
    // Random bytes whose first pass declares more than 1 MiB are still a broken stream.
    garbage[4] = garbage[5] = garbage[6] = char(0xFF);
    QTest::newRow("garbage declaring 16 MiB") << "bytes" << garbage << "Error" << true << false;
    // An empty file and a file over 1 MiB are refused before any expansion, and their refusal
    // names the path.
    QTest::newRow("empty file") << "bytes" << QByteArray() << product << true << true;
    QTest::newRow("over 1 MiB") << "bytes" << QByteArray((1 << 20) + 1, '\0') << product << true << true;
    // A small, sound stream whose payload is longer than any file of the program.
    QTest::newRow("payload over 1 MiB")
        << "bytes" << ZeroRunStream((1 << 20) + 1) << product << true << false;
    // Nothing but a regular file is opened: a pipe without a writer would block the open.
    QTest::newRow("directory") << "directory" << QByteArray() << product << true << true;
    QTest::newRow("named pipe") << "pipe" << QByteArray() << product << true << true;
    QTest::newRow("device") << "device" << QByteArray() << product << true << true;
    QTest::newRow("vanished file") << "missing" << QByteArray() << product << false << true;
}

void TestImageFiles::badFilesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(bool, incorrectType);
    QFETCH(bool, namesFile);

    // For this row only, the same generator at a small size is first shown to expand correctly.
    // The refusal below therefore comes from the size bound, not from a broken stream.
    if (QByteArray(QTest::currentDataTag()) == "payload over 1 MiB") {
        QByteArray small = ZeroRunStream(1000);  // the same stream, within the bound
        QVERIFY(ExpandBytes(small));
        QCOMPARE(small, QByteArray(1000, '\0'));
    }

    QString path = dir->filePath("bad.qk");
    // Kept alive for the whole test so that afterwards it can report whether anything opened it.
    std::optional<NamedPipe> pipe;
    if (kind == "bytes")
        WriteAll(path, content);
    else if (kind == "directory")
        QVERIFY(QDir(dir->path()).mkdir("bad.qk"));
    else if (kind == "pipe")
        QVERIFY(pipe.emplace(path).IsReady());
    else if (kind == "device")
        path = "/dev/zero";  // endless if it were read
    // Snapshot of the folder so the test can show that Open creates and deletes nothing there.
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // A saved baseline that differs from the default, so Open asks no save question and a stray
    // overwrite would show. The path outside the folder shows whether the file name changed.
    program->image.RadioImage.setByte(0x0600, 0x77);
    CommitImage(program->image);
    MarkImageSaved(*program, *ops, *files);
    const ImageState state = program->image;
    program->CurrentFileName = "/elsewhere/kept.qk";
    ops->calls.clear();

    // The icon must be Critical. The presence of the incorrect-type text and of the native path
    // must each match the row's flag exactly, so an extra mention also fails.
    prompter->ExpectMatching("the refusal", [&](const Prompter::Prompt &p) {
        return p.icon == QMessageBox::Critical && p.title == title
            && p.text.contains(program->text(1319)) == incorrectType
            && p.text.contains(QDir::toNativeSeparators(path)) == namesFile;
    }, QMessageBox::Ok);
    chooser->ExpectOpen(path);
    QElapsedTimer clock;
    clock.start();
    {
        // An endless read of /dev/zero, or a payload beyond the bound, fails here at once.
        const AddressSpaceCap cap;
        QVERIFY(cap.IsActive());
        OpenImageFile(*program, *ops, *files);
    }
    // One second is the bound. A read that blocked or that never ended would exceed it.
    QVERIFY2(clock.elapsed() < 1000, "the command waited on the file");
    if (pipe)
        QVERIFY(!pipe->WasOpenedForReading());
    Check();

    // A refused file changes nothing: not the image, its snapshot, the model, the band limits, the
    // file name, the window or the folder.
    COMPARE_IMAGE(program->image.RadioImage, state.RadioImage);
    QVERIFY(program->image.ImageSnapshot == state.ImageSnapshot);
    QCOMPARE(program->image.ModelCode, state.ModelCode);
    QCOMPARE(program->image.RxFreqMax, state.RxFreqMax);
    QCOMPARE(program->CurrentFileName, QString("/elsewhere/kept.qk"));
    QVERIFY(ops->calls.isEmpty());
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Three targets that cannot be created: a path under folders that do not exist, a name taken by a
// folder, and a file without write permission.
void TestImageFiles::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing/folder/new.qk";
    QTest::newRow("onto a folder") << "folder.qk";
    QTest::newRow("read-only file") << "readonly.qk";
}

void TestImageFiles::failedSaveKeepsOldFile()
{
    QFETCH(QString, target);
    // A file saved first gives the test something it can show the failed save left untouched.
    // folder.qk is made in every row.
    const QString old = SaveAs("old.qk");
    const QByteArray oldBytes = ReadAll(old);
    QVERIFY(!oldBytes.isEmpty());
    QVERIFY(QDir(dir->path()).mkdir("folder.qk"));
    const QString path = dir->filePath(target);
    if (target == "readonly.qk") {
        // The effective root user ignores permission bits, so this row could not fail there.
        if (::geteuid() == 0)
            QSKIP("every file is writable for root");
        WriteAll(path, "kept");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    }
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    program->image.RadioImage.setByte(0x0600, 0x11);
    prompter->ExpectMatching(
        "the system's reason",
        [&](const Prompter::Prompt &p) {
            // The path must appear exactly once, even when the system's reason already names it.
            return p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614"
                && p.text.count(QDir::toNativeSeparators(path)) == 1;
        },
        QMessageBox::Ok);
    chooser->ExpectSave(path);
    QVERIFY(!SaveImageFileAs(*program, *ops, *files));
    Check();

    // The name is kept although the write failed, so the next Save tries the same target.
    QCOMPARE(program->CurrentFileName, path);  // the name stays for the next try
    QCOMPARE(ReadAll(old), oldBytes);
    // No temporary or partial file is left behind, and the folder that was in the way is still an
    // empty folder.
    QVERIFY(QFileInfo(dir->filePath("folder.qk")).isDir());
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(dir->filePath("folder.qk")).isEmpty());
    if (target == "readonly.qk")
        QCOMPARE(ReadAll(path), QByteArray("kept"));
}

void TestImageFiles::saveOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save As onto the old file") << true;
}

// A write that fails part-way (here a file-size limit, as on a full disk) leaves the old file
// whole, tells why, and takes no baseline.
void TestImageFiles::saveOnFullDiskKeepsOldFile()
{
    // Both rows write onto old.qk: Save uses the name that the SaveAs above set, and Save As is
    // given that name by the chooser.
    QFETCH(bool, saveAs);
    const QString old = SaveAs("old.qk");
    const QByteArray oldBytes = ReadAll(old);
    // More than 16 bytes, so the 16-byte limit below cuts the new write part-way through.
    QVERIFY(oldBytes.size() > 16);
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    program->image.RadioImage.setByte(0x0600, 0x11);
    prompter->ExpectMatching(
        "the system's reason",
        [&](const Prompter::Prompt &p) {
            // The text must start with the system's message for EFBIG, name the old file once, and
            // offer only Ok.
            return p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614"
                && p.buttons == QMessageBox::Ok && p.text.startsWith(qt_error_string(EFBIG))
                && p.text.count(QDir::toNativeSeparators(old)) == 1;
        },
        QMessageBox::Ok);
    if (saveAs)
        chooser->ExpectSave(old);
    bool saved = true;
    {
        // The limit lasts only to the end of this block, which lets the second Save below have
        // room.
        const FileSizeLimit full(16);
        QVERIFY(full.IsActive());
        saved = saveAs ? SaveImageFileAs(*program, *ops, *files)
                       : SaveImageFile(*program, *ops, *files);
    }
    QVERIFY(!saved);
    Check();
    QCOMPARE(ReadAll(old), oldBytes);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // A failed save takes no new baseline, so the edit still counts as unsaved.
    QVERIFY(IsImageChangedSinceSaved(*program, *ops, *files));

    // With room again the same Save goes through and counts.
    QVERIFY(SaveImageFile(*program, *ops, *files));
    Check();
    QVERIFY(!IsImageChangedSinceSaved(*program, *ops, *files));
    QByteArray payload = ReadAll(old);
    QVERIFY(ExpandBytes(payload));
    // The header is 16 bytes, so image byte 0x0600 sits at payload offset 0x0610.
    QCOMPARE(uint8_t(payload.at(16 + 0x0600)), uint8_t(0x11));
}

// A reason that names the file already is not followed by the path a second time.
void TestImageFiles::failureNamesTheFileOnce()
{
    // The path is appended after a blank line only when the reason does not already contain it.
    const QString path = "/x/old.qk";
    QCOMPARE(AboutFile("Existing file /x/old.qk is not writable", path),
             QString("Existing file /x/old.qk is not writable"));
    QCOMPARE(AboutFile("Permission denied", path), QString("Permission denied\n\n/x/old.qk"));
}

// Two files with different bytes, so a Save that wrote the wrong one would show up in either file.
void TestImageFiles::saveAfterOpenWritesOpenedFile()
{
    program->image.RadioImage.setByte(0x0600, 0x01);
    const QString a = SaveAs("a.qk");
    program->image.RadioImage.setByte(0x0600, 0x02);
    const QString b = SaveAs("b.qk");
    const QByteArray bBytes = ReadAll(b);

    chooser->ExpectOpen(a);
    OpenImageFile(*program, *ops, *files);
    QCOMPARE(program->image.RadioImage.byte(0x0600), uint8_t(0x01));

    // No save dialog: the opened file is the one Save writes.
    program->image.RadioImage.setByte(0x0600, 0x03);
    QVERIFY(SaveImageFile(*program, *ops, *files));
    Check();
    QByteArray payload = ReadAll(a);
    QVERIFY(ExpandBytes(payload));
    QCOMPARE(uint8_t(payload.at(16 + 0x0600)), uint8_t(0x03));
    QCOMPARE(ReadAll(b), bBytes);
    // The two Save As commands, the Open and the Save together call this three times.
    QCOMPARE(ops->calls.count("TransferFocusChannel"), 3);
}

// The question and its title are fixed texts of the program's table.
void TestImageFiles::newAsksAndResetsName()
{
    program->CurrentFileName = dir->filePath("kept.qk");
    program->image.ModelCode = 0x03;
    ApplyModelLimits(program->image);
    program->image.RadioImage.setByte(0x0600, 0x55);
    const MemoryImage edited = program->image.RadioImage;
    const auto question = PromptIs(program->text(1322), QMessageBox::Warning, program->text(1495));
    // The question must offer Ok and Cancel, with Cancel as the default.
    const auto cancelDefault = [question](const Prompter::Prompt &p) {
        return question(p) && p.buttons == (QMessageBox::Ok | QMessageBox::Cancel)
            && p.defaultButton == QMessageBox::Cancel;
    };

    // Cancel keeps the edited image and the file name, and makes no window call at all.
    prompter->ExpectMatching("New, cancelled", cancelDefault, QMessageBox::Cancel);
    NewFile(*program, *ops, *files);
    COMPARE_IMAGE(program->image.RadioImage, edited);
    QCOMPARE(program->CurrentFileName, dir->filePath("kept.qk"));
    QVERIFY(ops->calls.isEmpty());

    prompter->ExpectMatching("New", cancelDefault, QMessageBox::Ok);
    NewFile(*program, *ops, *files);
    Check();
    // The model code is set before the defaults are loaded, so they match the model chosen above,
    // which New is expected to keep.
    ImageState fresh;
    fresh.ModelCode = 0x03;
    LoadDefaultImage(fresh);
    COMPARE_IMAGE(program->image.RadioImage, fresh.RadioImage);
    QVERIFY(!IsImageModified(program->image));
    // The name goes back to "Untitled", and only RefreshAll is called.
    QCOMPARE(program->CurrentFileName, QString("Untitled"));
    QCOMPARE(ops->calls, QStringList({"RefreshAll"}));

    // The next Save asks for a name again.
    chooser->ExpectSave(QString(), [](const ScriptedFileChooser::Request &r) { return r.dir == "Untitled.qk"; });
    QVERIFY(!SaveImageFile(*program, *ops, *files));
    Check();
}

void TestImageFiles::openAsksWhenImageDiffersFromSaved()
{
    // Nothing changed since the start: no question.
    chooser->ExpectOpen(QString());
    OpenImageFile(*program, *ops, *files);
    Check();

    // An edit still in the grid, even after a commit point, is unsaved work.
    ops->gridEdit = {0x0400, 0x99};
    CommitImage(program->image);
    prompter->ExpectMatching("save it now?", [&](const Prompter::Prompt &p) {
        return p.text == program->text(1320) && p.icon == QMessageBox::Warning
            && p.buttons == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            && p.defaultButton == QMessageBox::Yes;
    }, QMessageBox::No);
    chooser->ExpectOpen(QString());
    OpenImageFile(*program, *ops, *files);
    Check();
    // No keeps the unsaved edit, and the open dialog was given up, so the grid's byte is still in
    // the image.
    QCOMPARE(program->image.RadioImage.byte(0x0400), uint8_t(0x99));

    // Once saved, the same grid asks no more.
    SaveAs("edited.qk");
    chooser->ExpectOpen(QString());
    OpenImageFile(*program, *ops, *files);
    Check();

    // Cancel ends the command before the open dialog.
    program->image.RadioImage.setByte(0x0401, 0x01);
    prompter->Expect(program->text(1320), QMessageBox::Cancel);
    OpenImageFile(*program, *ops, *files);
    Check();
}

void TestImageFiles::openAfterOfferedSave_data()
{
    // "cancel" gives up the name dialog, "save" saves under a new name, and "fail" picks a folder
    // that does not exist.
    QTest::addColumn<QString>("save");  // what the save offered before the open dialog does
    QTest::addColumn<bool>("opens");    // the open dialog follows
    QTest::newRow("name dialog cancelled") << "cancel" << true;
    QTest::newRow("saved") << "save" << true;
    QTest::newRow("save failed") << "fail" << false;
}

// Yes to "save it now?": a save given up in its name dialog, like one that went through, goes
// on to the open dialog; one that was tried and failed ends the command with the unsaved image.
void TestImageFiles::openAfterOfferedSave()
{
    QFETCH(QString, save);
    QFETCH(bool, opens);
    // other.qk holds 0x22. The name goes back to "Untitled" so that Yes needs a name dialog, and
    // 0x66 is the unsaved edit.
    program->image.RadioImage.setByte(0x0600, 0x22);
    const QString other = SaveAs("other.qk");
    const MemoryImage onFile = program->image.RadioImage;
    program->CurrentFileName = "Untitled";
    program->image.RadioImage.setByte(0x0600, 0x66);
    const MemoryImage unsaved = program->image.RadioImage;

    prompter->Expect(program->text(1320), QMessageBox::Yes);
    if (save == "cancel") {
        chooser->ExpectSave(QString());
    } else if (save == "save") {
        chooser->ExpectSave(dir->filePath("saved.qk"));
    } else {
        chooser->ExpectSave(dir->filePath("missing/x.qk"));
        prompter->ExpectMatching("the system's reason", [](const Prompter::Prompt &p) {
            return p.icon == QMessageBox::Warning;
        }, QMessageBox::Ok);
    }
    if (opens)
        chooser->ExpectOpen(other);
    OpenImageFile(*program, *ops, *files);
    Check();
    // When the open dialog follows, the file's image replaces the unsaved one; otherwise the
    // unsaved one stays in memory.
    COMPARE_IMAGE(program->image.RadioImage, opens ? onFile : unsaved);
    if (save == "save") {
        QByteArray payload = ReadAll(dir->filePath("saved.qk"));
        QVERIFY(ExpandBytes(payload));
        QCOMPARE(payload.mid(16), unsaved.toByteArray());
    }
}

void TestImageFiles::saveOntoNoFileIsRefused_data()
{
    // `language` picks the text table: 0 or 1.
    QTest::addColumn<QString>("kind");  // "pipe" or "device", named directly or through a link
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("saveAs");  // Save As chooses the name; Save writes CurrentFileName
    QTest::addColumn<int>("language");
    QTest::newRow("Save As onto a pipe") << "pipe" << false << true << 0;
    QTest::newRow("Save As onto a link to a pipe") << "pipe" << true << true << 0;
    QTest::newRow("Save onto a link to a pipe, in Chinese") << "pipe" << true << false << 1;
    QTest::newRow("Save As onto a device") << "device" << false << true << 0;
    QTest::newRow("Save onto a link to a device") << "device" << true << false << 0;
}

// A name taken by a pipe or a device, or a link to one, is never replaced by a regular file, nor
// opened: the user is told in the user's language and nothing is saved.
void TestImageFiles::saveOntoNoFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, link);
    QFETCH(bool, saveAs);
    QFETCH(int, language);
    program->CurrentLanguage = uint8_t(language);
    const QString special = dir->filePath(kind);
    std::optional<NamedPipe> pipe;
    if (kind == "pipe")
        QVERIFY(pipe.emplace(special).IsReady());
    else if (!MakeNullDevice(special))
        QSKIP("no device nodes can be made here");
    const QString path = link ? dir->filePath("link.qk") : special;
    if (link)
        QVERIFY(QFile::link(special, path));
    // Snapshots of both names, to show afterwards that neither was replaced or followed by a
    // write.
    const QStringList looks = {LookAt(special), LookAt(path)};
    const QStringList before =
        QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    program->image.RadioImage.setByte(0x0600, 0x11);
    const QString refusal = AboutFile(Text(language, 12141), path);
    // The text of the other language must differ, or the check could not tell which language was
    // used.
    QVERIFY(!refusal.startsWith(Text(1 - language, 12141)));
    prompter->ExpectMatching(
        "the refusal",
        [&](const Prompter::Prompt &p) {
            return p.text == refusal && p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614"
                && p.buttons == QMessageBox::Ok;
        },
        QMessageBox::Ok);
    bool saved = true;
    if (saveAs) {
        chooser->ExpectSave(path);
        saved = SaveImageFileAs(*program, *ops, *files);
    } else {
        program->CurrentFileName = path;
        saved = SaveImageFile(*program, *ops, *files);
    }
    QVERIFY(!saved);
    Check();
    QCOMPARE(QStringList({LookAt(special), LookAt(path)}), looks);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             before);
    // The pipe was opened neither for reading nor for writing, so nothing blocked on it or wrote
    // into it.
    if (pipe) {
        QVERIFY(!pipe->WasOpenedForReading());
        QVERIFY(!pipe->WasOpenedForWriting());
    }
    // Nothing was saved, so the edit still counts as unsaved.
    QVERIFY(IsImageChangedSinceSaved(*program, *ops, *files));
}

void TestImageFiles::saveOntoLinkLoopTellsTheSystemsReason_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save As") << true;
    QTest::newRow("Save") << false;
}

// A name whose links lead round in a circle is a write that failed, told with the system's
// reason as any other, not a name taken by a device; the links stay as they were.
void TestImageFiles::saveOntoLinkLoopTellsTheSystemsReason()
{
    QFETCH(bool, saveAs);
    const QString path = dir->filePath("loop.qk");
    // Two links that name each other, so resolving either one fails with ELOOP.
    QVERIFY(QFile::link(dir->filePath("back.qk"), path));
    QVERIFY(QFile::link(path, dir->filePath("back.qk")));
    const QStringList looks = {LookAt(path), LookAt(dir->filePath("back.qk"))};

    program->image.RadioImage.setByte(0x0600, 0x11);
    prompter->ExpectMatching(
        "the system's reason",
        [&](const Prompter::Prompt &p) {
            return p.text == AboutFile(qt_error_string(ELOOP), path)
                && p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614";
        },
        QMessageBox::Ok);
    bool saved = true;
    if (saveAs) {
        chooser->ExpectSave(path);
        saved = SaveImageFileAs(*program, *ops, *files);
    } else {
        program->CurrentFileName = path;
        saved = SaveImageFile(*program, *ops, *files);
    }
    QVERIFY(!saved);
    Check();
    QCOMPARE(QStringList({LookAt(path), LookAt(dir->filePath("back.qk"))}), looks);
    // Only the two links remain, with no temporary file beside them.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"back.qk", "loop.qk"}));
    QVERIFY(IsImageChangedSinceSaved(*program, *ops, *files));
}

// A link to a regular file stays a link; the file it names gets the image, by Save As and Save.
void TestImageFiles::saveThroughLinkWritesItsFile()
{
    const QString file = SaveAs("real.qk");
    const QString link = dir->filePath("link.qk");
    QVERIFY(QFile::link(file, link));
    // Reads the byte at image address 0x0600 from the real file, or -1 if the file cannot be
    // expanded.
    const auto savedByte = [&] {
        QByteArray payload = ReadAll(file);
        return ExpandBytes(payload) ? int(uint8_t(payload.at(16 + 0x0600))) : -1;
    };

    program->image.RadioImage.setByte(0x0600, 0x31);
    chooser->ExpectSave(link);
    QVERIFY(SaveImageFileAs(*program, *ops, *files));
    QCOMPARE(savedByte(), 0x31);
    program->image.RadioImage.setByte(0x0600, 0x32);
    QVERIFY(SaveImageFile(*program, *ops, *files));
    Check();
    QCOMPARE(savedByte(), 0x32);
    // The link still points at the real file, and the folder holds only the two names.
    QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({"link.qk", "real.qk"}));
}

// A file of the longest name the folder takes is saved, and saved again by Save.
void TestImageFiles::saveAgainUnderTheLongestName()
{
    // NAME_MAX - 3 letters plus ".qk" make exactly NAME_MAX characters: with 255, that is 252
    // letters and the 3-character extension.
    const QString name = QString(NAME_MAX - 3, QLatin1Char('r')) + ".qk";
    const QString path = SaveAs(name);
    program->image.RadioImage.setByte(0x0600, 0x41);
    QVERIFY(SaveImageFile(*program, *ops, *files));
    Check();
    QByteArray payload = ReadAll(path);
    QVERIFY(ExpandBytes(payload));
    QCOMPARE(uint8_t(payload.at(16 + 0x0600)), uint8_t(0x41));
    // QDir::Hidden is added so a leftover hidden temporary file would show up in the listing.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{name});
}

QTEST_MAIN(TestImageFiles)
#include "tst_image_files.moc"
