#include "SerialPortMap.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

// Compares texts so that "ttyUSB2" comes before "ttyUSB10".
bool NaturalLess(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Compare digit runs by value: strip leading zeros, then by length, then by digits.
            QStringView da = QStringView(a).mid(i, ei - i);
            QStringView db = QStringView(b).mid(j, ej - j);
            while (da.size() > 1 && da.front() == u'0')
                da = da.mid(1);
            while (db.size() > 1 && db.front() == u'0')
                db = db.mid(1);
            if (da.size() != db.size())
                return da.size() < db.size();
            if (const int c = da.compare(db); c != 0)
                return c < 0;
            i = ei;
            j = ej;
        } else {
            if (a.at(i) != b.at(j))
                return a.at(i) < b.at(j);
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

int Rank(const SerialDevice &d)
{
    const QString name = QFileInfo(d.path).fileName();
    if (d.usb)
        return 0;
    if (name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM")))
        return 1;
    if (name.startsWith(QLatin1String("ttyS")))
        return 2;
    return 3;
}

QString SortKey(const SerialDevice &d)
{
    return d.usb && !d.stableName.isEmpty() ? d.stableName : QFileInfo(d.path).fileName();
}

// Far above any list of twenty lines; a larger file, or anything but a regular file, pins nothing.
constexpr qint64 MaxOverrideFileSize = 64 * 1024;

// A pinned value: an absolute path as it stands, a bare name under /dev.
QString PinnedPath(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return {};
    return v.startsWith(u'/') ? QDir::cleanPath(v) : QStringLiteral("/dev/") + v;
}

// The values of the lines "COMn=value" as a user writes them: n from 1 to PortCount, the key in
// any case and with blanks around it, in any section, the value everything after the first '='
// (trimmed; commas and quotes are part of it). A later line for the same number wins; every other
// line counts for nothing.
std::array<QString, SerialPortMap::PortCount> OverrideLines(const QString &overrideFile)
{
    std::array<QString, SerialPortMap::PortCount> values{};
    if (overrideFile.isEmpty())
        return values;
    const FileRead file = ReadRegularFile(overrideFile, MaxOverrideFileSize);
    if (file.outcome != FileRead::Read)
        return values;
    QByteArray text = file.bytes;
    if (text.startsWith("\xEF\xBB\xBF"))  // the mark some editors put at the start
        text.remove(0, 3);
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq).trimmed().toUpper();
        if (eq < 0 || !key.startsWith("COM"))
            continue;
        const QByteArray digits = key.mid(3);
        const int n = digits.toInt();
        if (n < 1 || n > SerialPortMap::PortCount || QByteArray::number(n) != digits)
            continue;
        values[size_t(n - 1)] = QFile::decodeName(line.mid(eq + 1).trimmed());
    }
    return values;
}

}  // namespace

SerialPortMap::SerialPortMap(QList<SerialDevice> devices, const QString &overrideFile)
{
    std::array<bool, PortCount> pinned{};
    QStringList pinnedPaths;
    const std::array<QString, PortCount> values = OverrideLines(overrideFile);
    for (int n = 1; n <= PortCount; ++n) {
        const QString path = PinnedPath(values[size_t(n - 1)]);
        if (path.isEmpty())
            continue;
        pinned[n - 1] = true;
        pinnedPaths << path;
        SerialDevice &port = ports_[n - 1];
        port.path = path;
        // Keep what the system knows of a pinned device for its label.
        for (const SerialDevice &d : devices) {
            if (d.path == path)
                port = d;
        }
    }

    // The other devices fill the free numbers in their stable order; a pinned device is not
    // offered a second time.
    int next = 0;
    for (const SerialDevice &d : Ordered(std::move(devices))) {
        if (pinnedPaths.contains(d.path))
            continue;
        while (next < PortCount && pinned[next])
            ++next;
        if (next >= PortCount)
            break;
        ports_[next++] = d;
    }
}

SerialPortMap SerialPortMap::Detect(const QString &overrideFile)
{
    return SerialPortMap(SystemDevices(), overrideFile);
}

QString SerialPortMap::OverrideFileBeside(const QString &registryFile)
{
    if (registryFile.isEmpty())
        return {};
    return QFileInfo(registryFile).absolutePath() + QStringLiteral("/ports.ini");
}

QList<SerialDevice> SerialPortMap::SystemDevices()
{
    // The by-id links name an adapter by maker, product and serial number.
    QHash<QString, QString> byId;
    const QDir idDir(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo &link : idDir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = link.canonicalFilePath();
        if (!target.isEmpty())
            byId.insert(target, link.fileName());
    }

    QList<SerialDevice> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
        d.path = info.systemLocation();
        d.stableName = byId.value(QFileInfo(d.path).canonicalFilePath());
        QStringList words;
        if (!info.manufacturer().isEmpty())
            words << info.manufacturer();
        if (!info.description().isEmpty() && info.description() != info.manufacturer())
            words << info.description();
        d.description = words.join(u' ');
        d.usb = (info.hasVendorIdentifier() && info.hasProductIdentifier()) || !d.stableName.isEmpty();
        devices << d;
    }
    return devices;
}

QList<SerialDevice> SerialPortMap::Ordered(QList<SerialDevice> devices)
{
    std::stable_sort(devices.begin(), devices.end(), [](const SerialDevice &a, const SerialDevice &b) {
        if (Rank(a) != Rank(b))
            return Rank(a) < Rank(b);
        const QString ka = SortKey(a);
        const QString kb = SortKey(b);
        if (ka != kb)
            return NaturalLess(ka, kb);
        return NaturalLess(a.path, b.path);
    });
    return devices;
}

QString SerialPortMap::DevicePath(int portNumber) const
{
    if (portNumber < 1 || portNumber > PortCount)
        return {};
    return ports_[portNumber - 1].path;
}

QString SerialPortMap::Label(int portNumber) const
{
    if (portNumber < 1 || portNumber > PortCount)
        return {};
    const SerialDevice &d = ports_[portNumber - 1];
    if (d.path.isEmpty() || d.description.isEmpty())
        return d.path;
    return d.path + QStringLiteral(" (") + d.description + u')';
}
