#include "Registry.h"

#include "FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Value types by their registry numbers; OtherType marks a data form the file format does not know.
constexpr qint64 OtherType = -1;
constexpr qint64 RegSz = 1;
constexpr qint64 RegExpandSz = 2;
constexpr qint64 RegBinary = 3;
constexpr qint64 RegDword = 4;

// The reader's buffer: data that does not fit reads as nothing.
constexpr qsizetype ReadBufferSize = 1024;
// Far above any file of two values; a larger file, or anything but a regular file, is not read
// and not replaced.
constexpr qint64 MaxRegistryFileSize = 64 * 1024;

struct RegValue {
    qint64 type = OtherType;
    QByteArray bytes;
};

// One line of the file. The raw bytes are kept so that a rewrite leaves every other line as it was.
struct FileLine {
    enum Kind { Unreadable, Section, Value };
    Kind kind = Unreadable;
    QString key;   // Section
    QString name;  // Value
    RegValue value;
};

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasControlCharacter(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20)
            return true;
    return false;
}

std::optional<quint32> HexNumber(QStringView digits, qsizetype maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    quint32 n = 0;
    for (QChar c : digits) {
        const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (d < 0)
            return std::nullopt;
        n = n * 16 + quint32(d);
    }
    return n;
}

// A quoted text starting at pos, with \\ and \" escaped; pos ends after the closing quote.
std::optional<QString> ParseQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\') {
            if (++pos >= line.size() || (line[pos] != u'\\' && line[pos] != u'"'))
                return std::nullopt;
        }
        text += line[pos];
    }
    return std::nullopt;
}

// "01,02,ff": one or two hex digits per byte; nothing at all is no bytes.
std::optional<QByteArray> ParseHexBytes(QStringView list)
{
    QByteArray bytes;
    if (list.trimmed().isEmpty())
        return bytes;
    for (QStringView item : list.split(u',')) {
        const auto b = HexNumber(item.trimmed(), 2);
        if (!b)
            return std::nullopt;
        bytes.append(char(*b));
    }
    return bytes;
}

// The data after '='. A known form that does not parse makes the line unreadable; an unknown form
// is a value of another type.
std::optional<RegValue> ParseData(const QString &line, qsizetype pos)
{
    const QStringView data = QStringView(line).mid(pos);
    if (data.startsWith(u'"')) {
        const auto text = ParseQuoted(line, pos);
        if (!text || pos != line.size())
            return std::nullopt;
        return RegValue{RegSz, text->toUtf8()};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const auto n = HexNumber(data.mid(6), 8);
        if (!n)
            return std::nullopt;
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((*n >> (8 * i)) & 0xFF);
        return RegValue{RegDword, bytes};
    }
    if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        const auto bytes = ParseHexBytes(data.mid(4));
        if (!bytes)
            return std::nullopt;
        return RegValue{RegBinary, *bytes};
    }
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(u"):");
        const auto type = close < 0 ? std::nullopt : HexNumber(data.mid(4, close - 4), 8);
        const auto bytes = close < 0 ? std::nullopt : ParseHexBytes(data.mid(close + 2));
        if (!type || !bytes)
            return std::nullopt;
        return RegValue{qint64(*type), *bytes};
    }
    return RegValue{};
}

FileLine ParseLine(const QByteArray &raw)
{
    FileLine line;
    if (raw.trimmed().isEmpty())
        return line;
    const QString s = QString::fromUtf8(raw).trimmed();
    if (s.size() >= 2 && s.startsWith(u'[') && s.endsWith(u']')) {
        line.kind = FileLine::Section;
        line.key = s.mid(1, s.size() - 2);
        return line;
    }
    qsizetype pos = 0;
    std::optional<QString> name;
    if (s.startsWith(u'@')) {
        name = QString();
        pos = 1;
    } else {
        name = ParseQuoted(s, pos);
    }
    if (!name)
        return line;
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    if (pos >= s.size() || s[pos] != u'=')
        return line;
    ++pos;
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    const auto value = ParseData(s, pos);
    if (!value)
        return line;
    line.kind = FileLine::Value;
    line.name = *name;
    line.value = *value;
    return line;
}

std::vector<FileLine> ParseLines(const QList<QByteArray> &raw)
{
    std::vector<FileLine> lines;
    lines.reserve(raw.size());
    for (const QByteArray &r : raw)
        lines.push_back(ParseLine(r));
    return lines;
}

QString Quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// A text with line breaks or other control characters cannot stand between quotes on one line;
// it is kept as the bytes of a REG_SZ instead.
QByteArray ValueLine(const QString &name, const QString &data)
{
    const QString left = name.isEmpty() ? QStringLiteral("@") : Quoted(name);
    if (HasControlCharacter(data))
        return (left + QStringLiteral("=hex(1):")).toUtf8() + data.toUtf8().toHex(',');
    return (left + u'=' + Quoted(data)).toUtf8();
}

bool IsBlank(const QByteArray &raw)
{
    return raw.trimmed().isEmpty();
}

// The key itself and every key above it that needs a section of its own.
QStringList KeyPathPrefixes(const QString &subKey)
{
    QStringList prefixes;
    for (qsizetype i = subKey.indexOf(u'\\'); i >= 0; i = subKey.indexOf(u'\\', i + 1))
        if (i > 0)
            prefixes << subKey.left(i);
    prefixes << subKey;
    return prefixes;
}

}  // namespace

RegistryHive RegistryHive::LocalMachine()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return {folder + QStringLiteral("/morva-zr614/registry.ini")};
}

bool WriteRegistryString(const RegistryHive &root, const QString &subKey, const QString &valueName,
                         const QString &data)
{
    // Names with line breaks would split their line and could forge other keys or values.
    if (root.path.isEmpty() || HasControlCharacter(subKey) || HasControlCharacter(valueName))
        return false;

    // Only a missing file is created; one that cannot be read whole is left as it is.
    const FileRead file = ReadRegularFile(root.path, MaxRegistryFileSize);
    if (file.outcome != FileRead::Read && file.outcome != FileRead::Missing)
        return false;
    const QByteArray old = file.bytes;

    QList<QByteArray> raw = old.split('\n');
    const QByteArray eol = raw.first().endsWith('\r') ? QByteArray("\r") : QByteArray();
    if (!raw.last().isEmpty()) {  // the file gets its final line break
        raw.last() += eol;
        raw.append(QByteArray());
    }
    const std::vector<FileLine> lines = ParseLines(raw);

    // The last value of that name in any section of the key counts, as it does for the reader.
    qsizetype valueAt = -1;
    qsizetype sectionEnd = -1;  // last non-blank line of the last section of the key
    bool inKey = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const FileLine &line = lines[size_t(i)];
        if (line.kind == FileLine::Section)
            inKey = SameName(line.key, subKey);
        if (!inKey)
            continue;
        if (line.kind == FileLine::Section || !IsBlank(raw[i]))
            sectionEnd = i;
        if (line.kind == FileLine::Value && SameName(line.name, valueName))
            valueAt = i;
    }

    if (valueAt >= 0) {
        // The value keeps the spelling of its name, as a registry value does when set again.
        const QByteArray lineEol = raw[valueAt].endsWith('\r') ? QByteArray("\r") : QByteArray();
        raw[valueAt] = ValueLine(lines[size_t(valueAt)].name, data) + lineEol;
    } else if (sectionEnd >= 0) {
        raw.insert(sectionEnd + 1, ValueLine(valueName, data) + eol);
    } else {
        QList<QByteArray> block;
        const qsizetype end = raw.size() - 1;
        bool separate = end > 0 && !IsBlank(raw[end - 1]);
        for (const QString &prefix : KeyPathPrefixes(subKey)) {
            const bool exists = std::any_of(lines.begin(), lines.end(), [&](const FileLine &l) {
                return l.kind == FileLine::Section && SameName(l.key, prefix);
            });
            if (exists)
                continue;
            if (separate)
                block << eol;
            block << (u'[' + prefix + u']').toUtf8() + eol;
            separate = true;
        }
        block << ValueLine(valueName, data) + eol;
        for (qsizetype i = 0; i < block.size(); ++i)
            raw.insert(end + i, block[i]);
    }

    const QByteArray text = raw.join('\n');
    if (text.size() > MaxRegistryFileSize || !QDir().mkpath(QFileInfo(root.path).absolutePath()))
        return false;
    return !WriteWholeFile(root.path, text);
}

QString ReadRegistryValue(const RegistryHive &root, const QString &subKey, const QString &valueName)
{
    if (root.path.isEmpty())
        return {};
    const FileRead file = ReadRegularFile(root.path, MaxRegistryFileSize);
    if (file.outcome != FileRead::Read)
        return {};
    const std::vector<FileLine> lines = ParseLines(file.bytes.split('\n'));

    const RegValue *found = nullptr;
    bool inKey = false;
    for (const FileLine &line : lines) {
        if (line.kind == FileLine::Section)
            inKey = SameName(line.key, subKey);
        else if (inKey && line.kind == FileLine::Value && SameName(line.name, valueName))
            found = &line.value;
    }
    if (!found || found->bytes.size() > ReadBufferSize)
        return {};

    QByteArray buffer = found->bytes;
    switch (found->type) {
    case RegSz:
    case RegExpandSz: {
        const qsizetype nul = buffer.indexOf('\0');
        return QString::fromUtf8(nul < 0 ? buffer : buffer.left(nul));
    }
    case RegDword: {
        buffer.append(QByteArray(4, '\0'));  // short data reads as the zeroed buffer would
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | quint8(buffer[i]);
        return QString::number(n);
    }
    default: return {};
    }
}
