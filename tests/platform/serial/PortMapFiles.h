#pragma once
// What the port-map tests share: the device paths a map gives COM1 onward, and writing the
// override file they read.
#include "SerialPortMap.h"

#include <QFile>
#include <QStringList>
#include <QTest>

// The device of each port from COM1 on, without the unmapped ports at the end.
inline QStringList Paths(const SerialPortMap &map)
{
    QStringList paths;
    for (int n = 1; n <= SerialPortMap::PortCount; ++n)
        paths << map.DevicePath(n);
    while (!paths.isEmpty() && paths.last().isEmpty())
        paths.removeLast();
    return paths;
}

inline void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}
