#include "StringTable.h"

#include "SharedTexts.h"

#include <QFile>
#include <QHash>

// The resource lives in a static library: make sure its data is registered.
static void InitStringResources()
{
    Q_INIT_RESOURCE(strings);
}

namespace {

// strings.tsv: one text a line, "number<TAB>text"; "\n", "\t" and "\\" are escapes.
QHash<int, QString> LoadTable()
{
    InitStringResources();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString all = QString::fromUtf8(file.readAll());
    for (const QString &line : all.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (line.isEmpty() || line.startsWith(u'#') || tab <= 0)
            continue;
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (!ok)
            continue;
        QString text;
        const QString raw = line.mid(tab + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == u'\\' && i + 1 < raw.size()) {
                const QChar e = raw[++i];
                text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
            } else {
                text += raw[i];
            }
        }
        table.insert(number, text);
    }
    return table;
}

}  // namespace

QString LoadResString(int number)
{
    // Read-only after its first use: the table is constant data compiled into the program.
    static const QHash<int, QString> table = LoadTable();
    return table.value(number);
}

QString Pick(int language, const TextPair &pair)
{
    return QString::fromUtf8(language == Language::Chinese ? pair.chinese : pair.english);
}

QString NoSerialDeviceText(int language, int portNumber)
{
    return Text(language, TextNoSerialDevice).arg(portNumber);
}
