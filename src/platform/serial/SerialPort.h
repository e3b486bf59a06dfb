#pragma once
// The serial port as the radio link and the port dialog use it. The program talks to this
// interface only, so a test can put a radio simulator in place of a real port.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

// Line settings written as one "baud,parity,data bits,stop bits" text, e.g. "9600,N,8,1".
struct LineSettings {
    int baud = 9600;
    char parity = 'N';   // N, E, O, M or S
    int dataBits = 8;    // 5 to 8
    int stopBits = 1;    // 1 or 2
};

// nullopt when the text is not four well-formed fields.
std::optional<LineSettings> ParseLineSettings(QStringView text);

class SerialPort : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 20;

    using QObject::QObject;

    // Opens COMn (1 to 20) with `settings`. False, with ErrorText() telling why, when the text is
    // malformed, the number has no device or the device cannot be opened.
    virtual bool Open(int portNumber, const QString &settings) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Sizes of the input and output buffers, in bytes; set before Open.
    virtual void SetBufferSizes(int input, int output) = 0;
    // Modem lines. A line that was never set is left as the system opened the port; a setting
    // is kept and applied by every later Open, also when it was made while the port was closed.
    virtual void SetDtr(bool on) = 0;
    virtual void SetRts(bool on) = 0;
    // Drops the bytes waiting in the input buffer and those not yet sent.
    virtual void DiscardBuffers() = 0;
    // Queues the bytes and starts sending them; false when the port refuses them.
    virtual bool Write(const QByteArray &bytes) = 0;
    virtual int BytesAvailable() const = 0;
    // Takes up to `count` bytes from the input buffer; further bytes stay for the next read.
    virtual QByteArray Read(int count) = 0;

    // The last failure, naming the port and its device.
    virtual QString ErrorText() const = 0;

    // DataArrived is raised while at least `count` bytes wait; 0 switches it off.
    void SetReceiveThreshold(int count) { threshold_ = count < 0 ? 0 : count; }
    int ReceiveThreshold() const { return threshold_; }

signals:
    // New bytes arrived and at least the threshold's number of bytes wait.
    void DataArrived();
    // The open port stopped working (unplugged, a write or read error); ErrorText() tells why.
    void PortFailed();

protected:
    // Implementations call this whenever bytes have arrived.
    void NotifyDataReceived()
    {
        if (threshold_ > 0 && BytesAvailable() >= threshold_)
            emit DataArrived();
    }

private:
    int threshold_ = 0;
};
