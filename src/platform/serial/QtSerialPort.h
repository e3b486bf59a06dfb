#pragma once
// SerialPort on QSerialPort, naming COM1..COM20 through a SerialPortMap.
#include "SerialPort.h"
#include "SerialPortMap.h"
#include "StringTable.h"

#include <QSerialPort>

#include <optional>

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    // ErrorText() speaks `language`; the system's own description of a failure follows it.
    explicit QtSerialPort(SerialPortMap map, int language = Language::English,
                          QObject *parent = nullptr);
    ~QtSerialPort() override;

    bool Open(int portNumber, const QString &settings) override;
    bool IsOpen() const override;
    void Close() override;
    void SetBufferSizes(int input, int output) override;
    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    void DiscardBuffers() override;
    bool Write(const QByteArray &bytes) override;
    int BytesAvailable() const override;
    QByteArray Read(int count) override;
    QString ErrorText() const override { return error_; }

    // The folders searched for the lock files of other programs; the usual ones unless set.
    void SetLockFolders(QStringList folders) { lockFolders_ = std::move(folders); }

private:
    void OnError(QSerialPort::SerialPortError error);
    // "COMn (device): communication failed." and the system's description.
    QString CommunicationFailedText() const;
    // The system's description of why the open port stopped working.
    QString FailureReason() const;
    // Opens `node`, the device of COMn, for a lock of its own and takes the system's exclusive
    // flock on it, as other serial programs do, before the serial port library touches it. False,
    // with the reason in error_ and nothing left open, when it is no terminal device, cannot be
    // opened or another program holds it.
    bool TakeDevice(int portNumber, const QString &device, const QString &node);
    void ReleaseDevice();
    // The reason of a port that another program holds, in error_.
    void RefuseInUse();

    SerialPortMap map_;
    int language_;
    QSerialPort port_;
    QString name_;    // "COM3 (/dev/ttyUSB0)" of the port last opened
    QString error_;
    QStringList lockFolders_;
    int deviceLock_ = -1;  // holds the flock on the device while the port is open
    // The modem lines as last set; a line never set is left as the system opened the port.
    std::optional<bool> dtr_;
    std::optional<bool> rts_;
};

// Why COMn on `device` did not open, for the user in `language`: what went wrong and, when the
// device refuses access, the group whose members may use it; then, on a line of its own, the
// system's description `systemText`.
QString SerialOpenErrorText(int language, int portNumber, const QString &device,
                            QSerialPort::SerialPortError error, const QString &systemText);
