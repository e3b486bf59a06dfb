#pragma once
// What a serial transfer takes from outside: the port it talks through, its waits and the clock
// they run on. The defaults are this machine's ports, the timing the radio was built for and the
// system's clock; tests put a radio simulator, short waits or a clock of their own in their place.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class LinkClock;
class SerialPort;

// Waits and time-outs in milliseconds.
struct LinkTimings {
    // Image transfer.
    int sendTick = 1;         // interval of the send timer
    int afterSend = 20;       // after every packet its reply is held this long before it is looked at
    int replyTimeout = 50;    // no reply within this (the wait above included): send again
    int actNow = 1;           // time-out timer when it is to act at once
    int beforeClose = 5;      // between the end packet and closing the port
    // Before a packet is sent again the line must have been quiet this long, so that the rest of
    // a doubled, late or split answer is not taken for the answer to come. About twenty byte
    // times at 9600 baud, and longer than the 16 ms a USB serial adapter may hold bytes back.
    int quietGap = 20;
    int quietLimit = 200;     // the longest wait for a quiet line; then the packet goes anyway
    // Radio-information read.
    int infoSendTick = 1;
    int infoReplyTimeout = 600;
    int infoEndTimeout = 100;  // after the end packet, before the information dialog opens
    int infoRetryWait = 30;    // port closed this long on Retry
};

using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;

struct TransferSetup {
    LinkTimings timings;
    SerialPortFactory portFactory;  // empty: this machine's serial ports
    std::shared_ptr<LinkClock> clock;  // empty: the system's clock
};

// A port of this machine, COM1 to COM20 named as the port dialog names them: after the devices
// found, or as the port list beside the settings file `registryPath` pins them. Its texts are in
// `language`.
std::unique_ptr<SerialPort> MakeSystemSerialPort(const QString &registryPath, uint8_t language);
// The setup's port, or a port of this machine when the setup names no factory. Null only when
// the factory gives none.
std::unique_ptr<SerialPort> MakeTransferPort(const TransferSetup &setup,
                                             const QString &registryPath, uint8_t language);
