// The file registry: what a read finds, what a write stores and keeps, and how a write fails.
#include "Registry.h"

#include "AddressSpaceCap.h"
#include "FileSizeLimit.h"
#include "RefusedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The section for the product key, whose middle part is a single blank; the row "key without its
// blank middle" shows that a path without that blank part does not match.
const QByteArray ProductSection = "[SoftWare\\ \\MORVA ZR-614]\n";
// A fresh file holds every key of the path, as an exported registry does.
const QByteArray FreshFile = "[SoftWare]\n\n[SoftWare\\ ]\n\n" + ProductSection;

// The largest file the registry reads (and writes).
constexpr qint64 FileBound = 64 * 1024;

// On a failed open this returns a marker rather than empty bytes, so a missing file never compares
// equal to an expected empty file.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failing QVERIFY here returns from this helper only, and the calling test goes on.
void PutFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lists every entry below the folder, hidden ones and those in subfolders included, and sorts them
// so two snapshots compare equal whatever the iteration order; the tests use it to show that no
// temporary, backup or folder entry was left behind.
QStringList Tree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

// Reads the value named Model under the product key, which most tests check.
QString Model(const RegistryHive &hive)
{
    return ReadRegistryValue(hive, ProductRegistryKey, QStringLiteral("Model"));
}

}  // namespace

class TstRegistry : public QObject {
    Q_OBJECT
private slots:
    void readBeforeKeyExists();
    void writeAndReadBack_data();
    void writeAndReadBack();
    void readStoredValues_data();
    void readStoredValues();
    void writeKeepsTheRestOfTheFile_data();
    void writeKeepsTheRestOfTheFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void truncatedFilesNeverCrash();
    void oddFilesReadAsAbsentAndStay_data();
    void oddFilesReadAsAbsentAndStay();
    void fileAtTheBound();
    void writeOnFullDiskKeepsOldFile_data();
    void writeOnFullDiskKeepsOldFile();
};

void TstRegistry::readBeforeKeyExists()
{
    QTemporaryDir dir;
    // The folder of this hive does not exist yet.
    const RegistryHive missing{dir.filePath(QStringLiteral("morva-zr614/registry.ini"))};
    QCOMPARE(Model(missing), QString());
    // The failed read creates neither the folder nor the file.
    QVERIFY(Tree(dir.path()).isEmpty());

    // Neither a missing key nor a missing value in an existing file changes the file.
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    const QByteArray file =
        "[SoftWare]\n\"Model\"=\"3\"\n\n" + ProductSection + "\"language\"=\"1\"\n";
    PutFile(hive.path, file);
    QCOMPARE(ReadRegistryValue(hive, QStringLiteral("SoftWare\\ "), QStringLiteral("Model")),
             QString());
    // The product section exists but holds only language.
    QCOMPARE(Model(hive), QString());
    // Neither read rewrites the file or leaves another file beside it.
    QCOMPARE(FileBytes(hive.path), file);
    QCOMPARE(Tree(dir.path()), QStringList{hive.path});
}

void TstRegistry::writeAndReadBack_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QByteArray>("line");

    // Each row holds the string written, what reads back, and the exact line that must follow
    // FreshFile.
    QTest::newRow("decimal") << "49"
                             << "49" << QByteArray("\"Model\"=\"49\"");
    QTest::newRow("empty") << ""
                           << "" << QByteArray("\"Model\"=\"\"");
    // Quotes and backslashes are escaped with a backslash inside the quoted text.
    QTest::newRow("quotes and backslashes")
        << "C:\\\"x\"\\"
        << "C:\\\"x\"\\" << QByteArray(R"("Model"="C:\\\"x\"\\")");
    // Non-ASCII text is kept as UTF-8 inside the quotes.
    QTest::newRow("non-ASCII") << "型号"
                               << "型号" << QByteArray("\"Model\"=\"型号\"");
    // A line break must not end the line and forge another value.
    QTest::newRow("line break") << "1\n\"Model\"=\"7"
                                << "1\n\"Model\"=\"7"
                                << QByteArray(
                                       "\"Model\"=hex(1):31,0a,22,4d,6f,64,65,6c,22,3d,22,37");
    // The whole string is stored as hex(1), NUL included, but the read stops at the NUL and gives
    // "ab".
    QTest::newRow("NUL inside") << QString::fromUtf16(u"ab\0cd", 5) << "ab"
                                << QByteArray("\"Model\"=hex(1):61,62,00,63,64");
}

void TstRegistry::writeAndReadBack()
{
    QFETCH(QString, data);
    QFETCH(QString, readBack);
    QFETCH(QByteArray, line);

    QTemporaryDir dir;
    // Writing into a missing folder creates the folder and the file.
    const RegistryHive hive{dir.filePath(QStringLiteral("morva-zr614/registry.ini"))};
    QVERIFY(WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"), data));
    QCOMPARE(Model(hive), readBack);
    // A new file holds the three sections of FreshFile, then the value line, then a final line
    // break.
    QCOMPARE(FileBytes(hive.path), FreshFile + line + '\n');
}

void TstRegistry::readStoredValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    const QByteArray s = ProductSection;
    const QByteArray text1024(1024, 'a');
    const QByteArray twoByte512 = QString(512, QChar(0xE9)).toUtf8();  // 1024 bytes, 512 characters
    // 1024 bytes in comma-separated hex, used as hex(2) data to test the same size limit on that
    // form.
    const QByteArray hex1024 = QByteArray(1024, 'a').toHex(',');

    QTest::newRow("dword 49") << s + "\"Model\"=dword:00000031\n"
                              << "49";
    // A dword reads as an unsigned decimal, so all bits set gives 4294967295, not -1.
    QTest::newRow("dword all bits") << s + "\"Model\"=dword:ffffffff\n"
                                    << "4294967295";
    // hex(4) reads as a dword, and a short hex(4) still reads.
    QTest::newRow("dword as bytes") << s + "\"Model\"=hex(4):31,00,00,00\n"
                                    << "49";
    QTest::newRow("short dword") << s + "\"Model\"=hex(4):31\n"
                                 << "49";
    // Binary, multi-text, none, qword and unknown forms all read as empty.
    QTest::newRow("binary") << s + "\"Model\"=hex:34,39\n"
                            << "";
    QTest::newRow("multi text") << s + "\"Model\"=hex(7):34,39,00,00\n"
                                << "";
    QTest::newRow("none") << s + "\"Model\"=hex(0):\n"
                          << "";
    QTest::newRow("qword") << s + "\"Model\"=hex(b):31,00,00,00,00,00,00,00\n"
                           << "";
    QTest::newRow("unknown form") << s + "\"Model\"=text:49\n"
                                  << "";
    // Expandable text is returned as stored, with nothing substituted.
    QTest::newRow("expand text not expanded") << s + "\"Model\"=hex(2):25,50,41,54,48,25\n"
                                              << "%PATH%";
    // Text stored as bytes stops at the first NUL.
    QTest::newRow("text cut at NUL") << s + "\"Model\"=hex(1):34,39,00,35\n"
                                     << "49";
    QTest::newRow("escapes") << s
            + R"("Model"="4\"9\\")"
              "\n"
                             << "4\"9\\";
    // The size limit is 1024 bytes counted in UTF-8, not in characters: 512 two-byte characters
    // still read, and one more byte makes the value read as empty, in quoted and in hex(2) form
    // alike.
    QTest::newRow("1024 bytes") << s + "\"Model\"=\"" + text1024 + "\"\n" << QString(text1024);
    QTest::newRow("1025 bytes") << s + "\"Model\"=\"" + text1024 + "a\"\n"
                                << "";
    QTest::newRow("1024 bytes in 512 characters") << s + "\"Model\"=\"" + twoByte512 + "\"\n"
                                                  << QString::fromUtf8(twoByte512);
    QTest::newRow("1025 bytes in 513 characters") << s + "\"Model\"=\"" + twoByte512 + "a\"\n"
                                                  << "";
    QTest::newRow("1024 bytes of expand text") << s + "\"Model\"=hex(2):" + hex1024 + "\n"
                                               << QString(text1024);
    QTest::newRow("1025 bytes of expand text") << s + "\"Model\"=hex(2):" + hex1024 + ",61\n"
                                               << "";
    // Value names and key paths are compared without regard to case.
    QTest::newRow("name in other case") << s + "\"MODEL\"=\"7\"\n"
                                        << "7";
    QTest::newRow("key in other case")
        << QByteArray("[software\\ \\morva zr-614]\n\"model\"=\"7\"\n") << "7";
    // When the key appears twice, the value in the later section wins.
    QTest::newRow("last one counts") << s + "\"Model\"=\"1\"\n" + s + "\"Model\"=\"2\"\n"
                                     << "2";
    // Each later line is malformed (an unclosed quote, a dword longer than eight digits, a bad hex
    // digit, a missing parenthesis, a \n escape, an unquoted name), so each is skipped and the
    // first value, 1, stands.
    QTest::newRow("unreadable lines ignored") << s
            + "\"Model\"=\"1\"\n\"Model\"=\"2\n\"Model\"=dword:123456789\n\"Model\"=hex:3g\n"
              "\"Model\"=hex(1:32\n\"Model\"=\"3\\n\"\nModel=\"4\"\n"
                                              << "1";
    // Blanks around headers, names, "=" and values are ignored, and so are CRs before line breaks.
    QTest::newRow("spaces and CRLF")
        << QByteArray("  [SoftWare\\ \\MORVA ZR-614]  \r\n \"Model\" = \"49\" \r\n") << "49";
    // A sub-key of the product key is a different key.
    QTest::newRow("sub-key") << QByteArray("[SoftWare\\ \\MORVA ZR-614\\Sub]\n\"Model\"=\"1\"\n")
                             << "";
    QTest::newRow("key without its blank middle")
        << QByteArray("[SoftWare\\MORVA ZR-614]\n\"Model\"=\"1\"\n") << "";
    // A value that comes before any section header belongs to no key.
    QTest::newRow("value before any key") << "\"Model\"=\"1\"\n" + s << "";
    // Invalid UTF-8, NULs and broken lines before the section do not stop the section from being
    // found.
    QTest::newRow("invalid UTF-8 and NUL elsewhere")
        << "\xff\xfe[\n" + QByteArray(3, '\0') + "\n[\n\"\n=\n@=\n" + s + "\"Model\"=\"49\"\n"
        << "49";
}

void TstRegistry::readStoredValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    PutFile(hive.path, file);
    QCOMPARE(Model(hive), expected);
    // Reading never rewrites the file.
    QCOMPARE(FileBytes(hive.path), file);
}

void TstRegistry::writeKeepsTheRestOfTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray s = ProductSection;
    // A later section with a Model value of its own, which a write must leave alone.
    const QByteArray others = "\n[Other]\n\"Model\"=\"5\"\n@=hex:01,02\n";
    // A line with invalid UTF-8 and a NUL, which must survive a rewrite byte for byte.
    const QByteArray garbage = "\xff\xfe junk " + QByteArray(1, '\0') + " ]\n";

    // The existing value is replaced on its own line, and its neighbours keep their order.
    QTest::newRow("value replaced in place")
        << "[SoftWare]\n\n" + s + "\"language\"=\"1\"\n\"Model\"=\"3\"\n\"Extra\"=hex:01\n" + others
        << "[SoftWare]\n\n" + s + "\"language\"=\"1\"\n\"Model\"=\"49\"\n\"Extra\"=hex:01\n"
            + others;
    // The value's type becomes text, but the name keeps the spelling the file already had.
    QTest::newRow("other type and case replaced, spelling kept")
        << s + "\"MODEL\"=dword:00000003\n" + others << s + "\"MODEL\"=\"49\"\n" + others;
    // A missing value is added at the end of its section, before the blank line and the next
    // section, and the section's lowercase spelling is kept.
    QTest::newRow("value added to its key")
        << "[software\\ \\morva zr-614]\n\"language\"=\"1\"\n" + others
        << "[software\\ \\morva zr-614]\n\"language\"=\"1\"\n\"Model\"=\"49\"\n" + others;
    // "[SOFTWARE]" counts as present, so only the two missing sections are added at the end, each
    // after a blank line.
    QTest::newRow("key path added at the end")
        << "[SOFTWARE]\n\"x\"=\"1\"\n" + others
        << "[SOFTWARE]\n\"x\"=\"1\"\n" + others + "\n[SoftWare\\ ]\n\n" + s + "\"Model\"=\"49\"\n";
    // A final line break is added first, then a blank line and all three sections of FreshFile.
    QTest::newRow("no final line break")
        << QByteArray("[Other]\n\"a\"=\"b\"")
        << "[Other]\n\"a\"=\"b\"\n\n" + FreshFile + "\"Model\"=\"49\"\n";
    // In a CRLF file the new line ends in CRLF too and goes before the blank line.
    QTest::newRow("CRLF lines")
        << QByteArray("[SoftWare\\ \\MORVA ZR-614]\r\n\"language\"=\"1\"\r\n\r\n[Other]\r\n")
        << QByteArray("[SoftWare\\ \\MORVA "
                      "ZR-614]\r\n\"language\"=\"1\"\r\n\"Model\"=\"49\"\r\n\r\n[Other]\r\n");
    // The unclosed "Model" line is not read as the value, so it stays and the new value goes after
    // the following garbage, at the end of the section.
    QTest::newRow("unreadable lines kept") << garbage + s + "\"Model\"=\"3\n" + garbage
            + others << garbage + s + "\"Model\"=\"3\n" + garbage + "\"Model\"=\"49\"\n" + others;
}

void TstRegistry::writeKeepsTheRestOfTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    PutFile(hive.path, before);
    QVERIFY(WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                QStringLiteral("49")));
    QCOMPARE(FileBytes(hive.path), after);
    QCOMPARE(Model(hive), QStringLiteral("49"));
}

void TstRegistry::failedWriteKeepsOldFile_data()
{
    // Rows create an old file, a folder, or neither, then write into hive under subKey with
    // valueName.
    QTest::addColumn<QString>("oldFile");  // a regular file that must survive
    QTest::addColumn<QString>("folder");   // a folder that must survive
    QTest::addColumn<QString>("hive");
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<QString>("valueName");

    const QString key = ProductRegistryKey;
    // The hive's folder would have to be made where a regular file already is.
    QTest::newRow("below a regular file") << "blocker"
                                          << ""
                                          << "blocker/registry.ini" << key << "Model";
    QTest::newRow("two below a regular file") << "blocker"
                                              << ""
                                              << "blocker/zr/registry.ini" << key << "Model";
    // The hive path is itself a folder.
    QTest::newRow("hive is a folder") << ""
                                      << "registry.ini"
                                      << "registry.ini" << key << "Model";
    // A line break in a key would start a forged section header, so the write is refused.
    QTest::newRow("line break in key") << "registry.ini"
                                       << ""
                                       << "registry.ini"
                                       << "SoftWare\n[x"
                                       << "Model";
    // A CR LF in a value name is refused for the same reason.
    QTest::newRow("line break in name") << "registry.ini"
                                        << ""
                                        << "registry.ini" << key << "Mo\r\ndel";
}

void TstRegistry::failedWriteKeepsOldFile()
{
    QFETCH(QString, oldFile);
    QFETCH(QString, folder);
    QFETCH(QString, hive);
    QFETCH(QString, subKey);
    QFETCH(QString, valueName);

    QTemporaryDir dir;
    const QByteArray old = ProductSection + "\"Model\"=\"3\"\n";
    if (!oldFile.isEmpty())
        PutFile(dir.filePath(oldFile), old);
    if (!folder.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(folder));
    // Snapshot taken before the write, so any entry the failed write leaves behind shows up in the
    // comparison.
    const QStringList tree = Tree(dir.path());

    const RegistryHive root{dir.filePath(hive)};
    // Each row's write must report failure.
    QVERIFY(!WriteRegistryString(root, subKey, valueName, QStringLiteral("49")));
    QCOMPARE(Tree(dir.path()), tree);
    if (!oldFile.isEmpty())
        QCOMPARE(FileBytes(dir.filePath(oldFile)), old);
    if (!folder.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(folder)).isDir());
    // Where the hive was the old file, its value still reads.
    QCOMPARE(Model(root), oldFile == hive ? QStringLiteral("3") : QString());
}

void TstRegistry::truncatedFilesNeverCrash()
{
    // Holds a comment line, a default value, dword, hex(2), escaped text with a CRLF ending,
    // binary data and a second section, so cuts fall inside each kind of line and escape.
    const QByteArray full = "; kept\n[SoftWare]\n\n" + ProductSection
        + "@=\"x\"\n\"language\"=dword:00000001\n\"Data\"=hex(2):25,41,25,00\n"
          "\"Model\"=\"4\\\\\\\"9\"\r\n\"Blob\"=hex:01,02,03\n[Other]\n\"Model\"=\"5\"\n";
    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    // Every prefix is tried, from the empty file up to the whole file.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        PutFile(hive.path, full.left(n));
        // The result is ignored: the read must only return.
        Model(hive);
        // Every prefix must still take the write; n is printed when one does not.
        QVERIFY2(WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                     QStringLiteral("49")),
                 QByteArray::number(n).constData());
        QCOMPARE(Model(hive), QStringLiteral("49"));
        // The other section's value reads only once its line is whole, that is when at most the
        // final line break is cut; the lowercase lookup relies on case-insensitive matching.
        QCOMPARE(ReadRegistryValue(hive, QStringLiteral("other"), QStringLiteral("model")),
                 n >= full.size() - 1 ? QStringLiteral("5") : QString());
    }
}

void TstRegistry::oddFilesReadAsAbsentAndStay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zeros";
    QTest::newRow("sparse 1 GiB") << "sparse";
    // One byte past FileBound.
    QTest::newRow("64 KiB + 1") << "over";
}

// No such file is opened, read or replaced: the start-up reads nothing and the exit keeps it.
void TstRegistry::oddFilesReadAsAbsentAndStay()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    const QByteArray value = ProductSection + "\"Model\"=\"3\"\n";
    // The pipe is kept for the whole test so its end stays open during the reads.
    std::optional<NamedPipe> pipe;
    if (kind == "pipe") {
        QVERIFY(pipe.emplace(hive.path).IsReady());
    } else if (kind == "zeros") {
        // A link to an endless source of zero bytes.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), hive.path));
    } else {
        // For "over" the newline padding makes the file FileBound + 1 bytes; for "sparse" no
        // padding is added and the file is then grown to 1 << 30 bytes, 1 GiB.
        PutFile(hive.path,
                value + QByteArray(kind == "over" ? FileBound + 1 - value.size() : 0, '\n'));
        if (kind == "sparse")
            QVERIFY(QFile::resize(hive.path, qint64(1) << 30));
    }
    // Link target, size and modification time together show whether the file was replaced or
    // written.
    const auto look = [&] {
        const QFileInfo info(hive.path);
        return QStringList{info.symLinkTarget(), QString::number(info.size()),
                           info.lastModified().toString(Qt::ISODateWithMs)};
    };
    const QStringList before = look();
    const QStringList tree = Tree(dir.path());

    {
        // An endless or huge read fails here at once.
        const AddressSpaceCap cap;
        // The cap is held only inside this block, so the checks below run without it.
        QVERIFY(cap.IsActive());
        QCOMPARE(Model(hive), QString());
        // The write must also be refused, not replace the odd file with a fresh one.
        QVERIFY(!WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                     QStringLiteral("49")));
    }
    QCOMPARE(look(), before);
    QCOMPARE(Tree(dir.path()), tree);
    // Opening a FIFO for reading blocks until a writer appears, so the registry must never open
    // it.
    if (pipe)
        QVERIFY(!pipe->WasOpenedForReading());
}

void TstRegistry::fileAtTheBound()
{
    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    const QByteArray value = ProductSection + "\"Model\"=\"3\"\n";
    // Newline padding makes the file exactly FileBound bytes.
    PutFile(hive.path, value + QByteArray(FileBound - value.size(), '\n'));
    QCOMPARE(Model(hive), QStringLiteral("3"));
    // Replacing "3" with "4" keeps the file at FileBound bytes, so this write is allowed.
    QVERIFY(WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                QStringLiteral("4")));
    QCOMPARE(Model(hive), QStringLiteral("4"));
    // One byte more would make a file that no later start reads.
    QVERIFY(!WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                 QStringLiteral("49")));
    QCOMPARE(Model(hive), QStringLiteral("4"));
    // The refused write left the file exactly at the bound.
    QCOMPARE(QFileInfo(hive.path).size(), FileBound);
}

void TstRegistry::writeOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("old");  // empty: no file yet
    QTest::newRow("existing file") << ProductSection + "\"Model\"=\"3\"\n\"language\"=\"1\"\n";
    // An empty row means no file exists before the write.
    QTest::newRow("no file yet") << QByteArray();
}

void TstRegistry::writeOnFullDiskKeepsOldFile()
{
    QFETCH(QByteArray, old);
    QTemporaryDir dir;
    const RegistryHive hive{dir.filePath(QStringLiteral("registry.ini"))};
    if (!old.isEmpty())
        PutFile(hive.path, old);
    // Snapshot taken before the write, to show that a failed write leaves no partial or temporary
    // file behind.
    const QStringList tree = Tree(dir.path());
    {
        // The write is attempted while this limit is held, as on a full disk.
        const FileSizeLimit full(16);
        QVERIFY(full.IsActive());
        QVERIFY(!WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                     QStringLiteral("49")));
    }
    QCOMPARE(Tree(dir.path()), tree);
    if (!old.isEmpty()) {
        // The old bytes survive whole, not cut short.
        QCOMPARE(FileBytes(hive.path), old);
        QCOMPARE(Model(hive), QStringLiteral("3"));
    }
    // With room again the same write goes through.
    QVERIFY(WriteRegistryString(hive, ProductRegistryKey, QStringLiteral("Model"),
                                QStringLiteral("49")));
    // The value reads back after the write that succeeds.
    QCOMPARE(Model(hive), QStringLiteral("49"));
}

// No application object is created, since the registry tests use no widgets.
QTEST_APPLESS_MAIN(TstRegistry)
#include "tst_registry.moc"
