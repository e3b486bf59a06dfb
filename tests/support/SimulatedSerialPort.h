#pragma once
// A SerialPort wired straight to a RadioSimulator, in process. Like a real port it works through
// the event loop: a write reaches the radio, and so the radio's answer reaches the input buffer,
// only once control returns to the loop. It drives the radio's modem lines as a serial driver
// does: opening raises DTR and RTS, closing drops them, and in between a line changes only when
// it is set; a setting is kept and applied by every later Open.
#include "RadioSimulator.h"
#include "SerialPort.h"

#include <QPointer>

#include <optional>

class SimulatedSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit SimulatedSerialPort(RadioSimulator &radio, QObject *parent = nullptr);
    ~SimulatedSerialPort() override;

    bool Open(int portNumber, const QString &settings) override;
    bool IsOpen() const override { return open_; }
    void Close() override;
    void SetBufferSizes(int input, int output) override;
    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    void DiscardBuffers() override;
    bool Write(const QByteArray &bytes) override;
    int BytesAvailable() const override { return int(input_.size()); }
    QByteArray Read(int count) override;
    QString ErrorText() const override { return error_; }

private:
    void Deliver(const QByteArray &bytes);
    void OnUnplugged();
    void Log(const QString &event);
    void DriveLines(bool dtr, bool rts);

    QPointer<RadioSimulator> radio_;
    QByteArray input_;
    int portNumber_ = 0;
    int inputBufferSize_ = 0;
    bool open_ = false;
    std::optional<bool> dtr_;
    std::optional<bool> rts_;
    QString error_;
};
