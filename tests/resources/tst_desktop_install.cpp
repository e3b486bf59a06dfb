// `cmake --install` into a fresh prefix puts the program, its desktop entry and its icon where
// desktops look for them: the entry validates, and its Exec and Icon name what was installed,
// also under a prefix whose characters Exec must quote. The icon the windows carry draws.
#include "DesktopIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        run.output = program + ": " + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The keys of the entry's group, with the value escapes of desktop entries undone.
QHash<QString, QString> ReadEntry(const QString &path)
{
    QFile file(path);
    QHash<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inGroup || eq <= 0)
            continue;
        QString value;
        const QString raw = line.mid(eq + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar c = raw[++i];
            const qsizetype named = QStringLiteral("sntr").indexOf(c);
            value += named >= 0 ? QStringLiteral(" \n\t\r")[named] : c;
        }
        keys.insert(line.left(eq).trimmed(), value);
    }
    return keys;
}

// The arguments of an Exec value as a desktop splits them: blanks part them, double quotes hold
// one together with \ before ", `, $ and \, and %% stands for %. Empty when malformed.
QStringList ExecArguments(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i + 1]))
                    return {};
                current += exec[++i];
            } else if (c == u'%') {
                if (i + 1 == exec.size() || exec[i + 1] != u'%')
                    return {};
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (any)
                arguments << current;
            current.clear();
            any = false;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (QStringLiteral("\\`$'<>~|&;*?#()").contains(c)) {
            return {};  // reserved outside quotes
        } else if (c == u'%') {
            if (i + 1 == exec.size() || exec[i + 1] != u'%')
                return {};
            current += exec[++i];
            any = true;
        } else {
            current += c;
            any = true;
        }
    }
    if (quoted)
        return {};
    if (any)
        arguments << current;
    return arguments;
}

}  // namespace

class TstDesktopInstall : public QObject {
    Q_OBJECT
private slots:
    void installedTree_data();
    void installedTree();
    void windowIcon();
};

void TstDesktopInstall::installedTree_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("prefix");
    QTest::newRow("quoted in Exec") << QStringLiteral("my apps 100% \"$HOME\" `x`");
}

void TstDesktopInstall::installedTree()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString prefix = dir.filePath(folder);
    const Run install = RunTool(QStringLiteral(ZR_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(ZR_BUILD_DIR),
                                 QStringLiteral("--prefix"), prefix});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    const QString entryPath = prefix + "/share/applications/" + DesktopFileName() + ".desktop";
    QVERIFY2(QFileInfo(entryPath).isFile(), qPrintable(entryPath));
    // Warnings and hints count too: the entry is clean.
    const Run validate = RunTool(QStringLiteral("desktop-file-validate"), {entryPath});
    QVERIFY2(validate.exitCode == 0 && validate.output.trimmed().isEmpty(),
             qPrintable(validate.output));

    const QHash<QString, QString> entry = ReadEntry(entryPath);
    QCOMPARE(entry.value("Name"), QStringLiteral("MORVA ZR-614"));
    const QStringList exec = ExecArguments(entry.value("Exec"));
    QCOMPARE(exec, QStringList{prefix + "/bin/zr614"});
    const QFileInfo program(exec.first());
    QVERIFY(program.isFile() && program.isExecutable());

    const QString iconPath =
        prefix + "/share/icons/hicolor/scalable/apps/" + entry.value("Icon") + ".svg";
    QVERIFY2(QFileInfo(iconPath).isFile(), qPrintable(iconPath));
    QVERIFY(!QImage(iconPath).isNull());
}

void TstDesktopInstall::windowIcon()
{
    const QIcon icon(ProgramIconPath());
    const QImage image = icon.pixmap(48, 48).toImage();
    QVERIFY(!image.isNull());
    // Drawn, not blank: the body of the radio covers the middle.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
}

QTEST_MAIN(TstDesktopInstall)
#include "tst_desktop_install.moc"
