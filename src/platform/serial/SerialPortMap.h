#pragma once
// COM1..COM20 on this machine: the serial devices in a stable order, USB serial adapters first,
// with the numbers a user pinned in "ports.ini" (lines "COMn=device", n from 1 to 20).
#include <QList>
#include <QString>

#include <array>

struct SerialDevice {
    QString path;         // "/dev/ttyUSB0"
    QString stableName;   // its name under /dev/serial/by-id, which survives re-plugging
    QString description;  // maker and product as the device reports them
    bool usb = false;     // a USB adapter: vendor and product ids known, or listed by id
};

class SerialPortMap {
public:
    static constexpr int PortCount = 20;

    // No devices: every number is free.
    SerialPortMap() = default;
    // `devices` in any order; the pins of `overrideFile` (empty or missing: none) win.
    SerialPortMap(QList<SerialDevice> devices, const QString &overrideFile);

    // This machine's devices with the user's pins.
    static SerialPortMap Detect(const QString &overrideFile);
    // "ports.ini" in the folder of the program's registry file; empty when that has no path.
    static QString OverrideFileBeside(const QString &registryFile);
    // The serial devices present now, as the system lists them.
    static QList<SerialDevice> SystemDevices();
    // USB adapters (by their stable name), then other ttyUSB/ttyACM, then ttyS, then the rest;
    // numbers inside names compare as numbers.
    static QList<SerialDevice> Ordered(QList<SerialDevice> devices);

    // The device of COMn; empty when the number has none.
    QString DevicePath(int portNumber) const;
    // What the user sees beside COMn: the path and, when known, the product.
    QString Label(int portNumber) const;

private:
    std::array<SerialDevice, PortCount> ports_{};
};
