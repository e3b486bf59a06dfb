/*
 * Checks the string lookup against the tab-separated table that is compiled in as a resource.
 * initTestCase reads that table once and keeps each row's file line, number and raw text in rows.
 * It puts each line whose number field is bad into malformed instead. The slots after it only read
 * those two lists, so they rely on it having run first. Fixed expected texts, the language
 * helpers, the escape rules and the pairing of each English number with a Chinese one 1000 higher
 * are checked separately, and each failure names the file line.
 */
#include <QtTest>

#include <QFile>
#include <QSet>

#include "StringTable.h"

// The rows of the compiled-in table, read independently of the lookup so
// that a row the lookup drops or misreads shows up as a difference.
struct RawRow {
    // File line counted from 1, used only in failure messages.
    int line = 0;
    // Table number, parsed from the text before the first tab.
    int number = 0;
    QString raw;  // text as written, escapes not yet resolved
};

// English numbers lie in two blocks, 1001 to 1913 and 12001 to 12199; 1137 and 12025 are in, 1000
// and 1914 are out.
static bool IsEnglish(int n)
{
    return (n >= 1001 && n <= 1913) || (n >= 12001 && n <= 12199);
}

// A Chinese number is an English one plus 1000. 2137 gives 1137 and 13025 gives 12025, both
// English, while 1137 gives 137 and so is not Chinese.
static bool IsChinese(int n)
{
    return IsEnglish(n - 1000);
}

class TstStringTable : public QObject {
    Q_OBJECT

    QList<RawRow> rows;
    // Bad lines are gathered here instead of failing initTestCase, so the other slots still run
    // and everyRowIsWellFormed reports all of them at once.
    QStringList malformed;

private slots:
    void initTestCase()
    {
        // The first lookup registers the resource of the static library.
        LoadResString(1137);
        QFile file(QStringLiteral(":/strings/strings.tsv"));
        QVERIFY2(file.open(QIODevice::ReadOnly), "string table resource missing");
        const QByteArray all = file.readAll();
        QVERIFY2(!all.contains('\r'), "carriage return in the table: it would end up in the texts");
        const QStringList lines = QString::fromUtf8(all).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // The empty piece after a final newline is skipped here as well.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            bool ok = false;
            // tab > 0 needs a non-empty number field; a line with no tab (-1) or with a tab at the
            // start leaves ok false.
            const int number = tab > 0 ? line.left(tab).toInt(&ok) : 0;
            // toInt tolerates surrounding whitespace, so " 1137" would parse; the trimmed
            // comparison refuses it.
            if (!ok || line.left(tab).trimmed() != line.left(tab)) {
                malformed << QStringLiteral("line %1: %2").arg(i + 1).arg(line);
                continue;
            }
            // Everything after the first tab is text, so any later tab stays part of it.
            rows.append({i + 1, number, line.mid(tab + 1)});
        }
        // With no rows, the loops of the later slots would pass without checking anything.
        QVERIFY(!rows.isEmpty());
    }

    void knownTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // Each row pairs a number with the exact text expected, including trailing blanks,
        // full-width characters and spellings as stored.
        QTest::newRow("None") << 1137 << QStringLiteral("None");
        QTest::newRow("None, Chinese") << 2137 << QStringLiteral("无");
        QTest::newRow("out of range") << 1654 << QStringLiteral("Frequency is out of range");
        QTest::newRow("out of range, Chinese") << 2654 << QStringLiteral("频率超出范围");
        QTest::newRow("Caution") << 1655 << QStringLiteral("Caution");
        QTest::newRow("Caution, Chinese") << 2655 << QStringLiteral("注意");
        QTest::newRow("trailing blank kept") << 1538 << QStringLiteral("Reverse ");
        QTest::newRow("accelerator") << 1156 << QStringLiteral("&OK");
        QTest::newRow("header with period") << 1120 << QStringLiteral("CH.");
        QTest::newRow("spelling kept") << 1627 << QStringLiteral("QT/DQT Deconde");
        QTest::newRow("signalling off") << 1877 << QStringLiteral("Off");
        QTest::newRow("question") << 1320 << QStringLiteral("File has been modified, save it now?");
        QTest::newRow("retry") << 1331 << QStringLiteral("Check Connection. Retry or Cancel?");
        QTest::newRow("port") << 1883 << QStringLiteral("Cannot Open Communication Port.");
        QTest::newRow("second block") << 12025 << QStringLiteral("Frequencys is wrong!");
        QTest::newRow("second block, Chinese") << 13025 << QStringLiteral("频段错误！");
        QTest::newRow("header trailing blank") << 1581 << QStringLiteral("1stTone Freq[Hz] ");
        QTest::newRow("full-width plus") << 1576 << QStringLiteral("Transpond＋Backgound");
        QTest::newRow("plus before blank") << 1565 << QStringLiteral("Priority Channel1+ Talk Back");
        QTest::newRow("plus between blanks") << 1214 << QStringLiteral("Selected + Talk Back");
        QTest::newRow("lower case") << 1734 << QStringLiteral("priority channel");
        QTest::newRow("ID length message") << 12006 << QStringLiteral("ID Length shonld be 5");
        QTest::newRow("ID length message, Chinese") << 13006 << QStringLiteral("ID 长度应为 5 位");
        QTest::newRow("full-width colon") << 12015 << QStringLiteral("Information：");
        // The two durations are labelled the other way round in Chinese.
        QTest::newRow("TX duration, Chinese") << 2570 << QStringLiteral("接收时间(秒)");
        QTest::newRow("RX duration, Chinese") << 2571 << QStringLiteral("发射时间(秒)");
        // 1334 lies inside the English block but has no row, so the lookup gives an empty string;
        // 0 lies outside every block.
        QTest::newRow("number not held") << 1334 << QString();
        QTest::newRow("outside the ranges") << 0 << QString();
    }
    void knownTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(LoadResString(number), text);
    }

    void textFollowsLanguage()
    {
        QCOMPARE(Text(Language::English, 1137), QStringLiteral("None"));
        QCOMPARE(Text(Language::Chinese, 1137), QStringLiteral("无"));
        // A Chinese text is read 1000 numbers higher, so 12025 in Chinese equals row 13025.
        QCOMPARE(Text(Language::Chinese, 12025), LoadResString(13025));

        constexpr TextPair pair{"Key Lock", "按键锁定"};
        QCOMPARE(Pick(Language::English, pair), QStringLiteral("Key Lock"));
        QCOMPARE(Pick(Language::Chinese, pair), QStringLiteral("按键锁定"));

        // The port number follows "COM" with no padding, whether it has one digit or two.
        QCOMPARE(NoSerialDeviceText(Language::English, 7),
                 QStringLiteral("COM7 has no serial device on this machine."));
        QCOMPARE(NoSerialDeviceText(Language::Chinese, 12), QStringLiteral("COM12 在本机上没有串口设备。"));
    }

    void messageLabelLength()
    {
        // A five-tone message cell is the called ID, two ideographic spaces and
        // this label; the message is read from character 20 (English) or 11
        // (Chinese), so the label's length is fixed in each language.
        QCOMPARE(Text(Language::English, 12015).size(), 12);
        // The English 12 counts the full-width colon of "Information：" as one character.
        QCOMPARE(Text(Language::Chinese, 12015).size(), 3);
    }

    void everyRowIsWellFormed()
    {
        QVERIFY2(malformed.isEmpty(), qPrintable(malformed.join(u'\n')));
    }

    void everyRowReachesTheLookup()
    {
        QSet<int> seen;
        for (const RawRow &row : rows) {
            const QString where = QStringLiteral("line %1 (%2)").arg(row.line).arg(row.number);
            // Each number must fall in one of the four ranges the two helpers accept.
            QVERIFY2(IsEnglish(row.number) || IsChinese(row.number),
                     qPrintable(where + QStringLiteral(": number outside both blocks")));
            // A duplicated number would hide one of its two texts from the lookup.
            QVERIFY2(!seen.contains(row.number), qPrintable(where + QStringLiteral(": number given twice")));
            seen.insert(row.number);

            // Resolve escapes here and refuse any the lookup does not know.
            QString text;
            // A backslash starts a two-character escape. For example, the raw text A\tB, with a
            // literal backslash, becomes A, a tab character and B.
            for (qsizetype i = 0; i < row.raw.size(); ++i) {
                if (row.raw[i] != u'\\') {
                    text += row.raw[i];
                    continue;
                }
                // A backslash as the last character has nothing to escape.
                QVERIFY2(i + 1 < row.raw.size(), qPrintable(where + QStringLiteral(": dangling backslash")));
                const QChar e = row.raw[++i];
                QVERIFY2(e == u'n' || e == u't' || e == u'\\',
                         qPrintable(where + QStringLiteral(": unknown escape \\") + e));
                text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
            }
            // Whitespace-only texts fail. Texts with trailing blanks, such as 1538, still pass,
            // because only this check trims.
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + QStringLiteral(": empty text")));
            // The lookup must return the resolved text exactly, so this also checks that it
            // resolves the same three escapes.
            QCOMPARE(LoadResString(row.number), text);
        }
    }

    void everyTextHasItsTwin()
    {
        QSet<int> numbers;
        for (const RawRow &row : rows)
            numbers.insert(row.number);
        for (int n : std::as_const(numbers)) {
            // English n pairs with n + 1000 and Chinese n with n - 1000, for example 12025 with
            // 13025. Each pair is therefore checked from both ends.
            const int twin = IsEnglish(n) ? n + 1000 : n - 1000;
            QVERIFY2(numbers.contains(twin), qPrintable(QStringLiteral("%1 has no twin %2").arg(n).arg(twin)));
            // The text comparison runs once per pair, from its English number.
            if (IsEnglish(n))
                QVERIFY2(LoadResString(twin) != LoadResString(n),
                         qPrintable(QStringLiteral("%1: Chinese twin is the English text").arg(n)));
        }
    }
};

QTEST_GUILESS_MAIN(TstStringTable)
#include "tst_string_table.moc"
