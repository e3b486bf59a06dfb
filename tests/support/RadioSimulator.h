#pragma once
// The radio's side of the serial protocol, with its own 16384-byte memory and faults to inject.
// It knows no transport: the program's bytes go into Feed(), the bytes toward the program leave
// through Transmit. SimulatedSerialPort wires it into the program in process, PtyRadioLink serves
// it on a pseudo-terminal for the real serial port.
//
// Like the programming cable, it returns every byte it is sent before the radio's answer:
//   "PROGRAM"          -> echo, 'Q' 'X' 06
//   02                 -> echo, 16 identification bytes, the band code 9th
//   52 AH AL 10        -> echo, 57 AH AL 10 D0..D15 CS 06
//   57 AH AL 10 .. 06  -> echo, 06 (15 when the checksum or the closing 06 is wrong)
//   "END", "E"         -> echo only; the radio leaves programming mode
//
// With `baud` set, bytes take their time on the line in both directions (ten bits a byte): the
// radio gets a packet only once its last byte has come, and the echo and the answers leave one
// after another, each byte after the one before it. Without it every byte moves at once.
//
// Its time is the wall clock, or the clock of a transfer given with SetClock(): the line and the
// delayed answers then run on that clock's timers, and a test that moves the clock itself knows
// to the millisecond when each byte reaches the program.
#include "LinkClock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class RadioSimulator : public QObject {
    Q_OBJECT
public:
    static constexpr int MemorySize = 0x4000;
    static constexpr uint8_t Nak = 0x15;

    enum class Kind { Program, Ident, Read, Write, End, Abort };
    struct Packet {
        Kind kind;
        int address = -1;  // block packets
        QByteArray bytes;
    };
    enum class Fault {
        Silence,  // no answer (the cable still echoes)
        Nak,      // the answer's last byte is 15; a write is not stored
        Short,    // the answer loses its last two bytes
        Late,     // the answer comes lateDelayMs after the packet
        Doubled,  // the answer comes twice
        Unplug,   // the line goes dead when the packet arrives
        Split,    // the answer comes in pieces of four bytes with splitGapMs between them
        Chatter,  // after the answer the radio goes on sending copies of it for chatterMs
    };
    using Match = std::function<bool(const Packet &)>;

    static Match Any(Kind kind);
    static Match At(Kind kind, int address);
    static Match AnyPacket();

    explicit RadioSimulator(QObject *parent = nullptr);

    QByteArray memory;          // MemorySize bytes
    uint8_t bandCode = 0x31;    // sent in the identification
    bool echo = true;           // the cable returns what it carries
    int turnaroundMs = 0;       // between a packet and its answer
    int lateDelayMs = 300;
    int splitGapMs = 10;
    int chatterMs = 150;
    int baud = 0;               // 0: no time on the line; set before the first byte moves
    QString refuseOpen;         // not empty: opening a port on this line fails with this text
    // The cable's level converter draws its power from DTR and RTS: while either line is off,
    // nothing passes in either direction.
    bool linePowered = false;
    // The modem lines as the port on the line drives them (SimulatedSerialPort).
    bool dtr = false;
    bool rts = false;
    std::function<void(const Packet &)> onPacket;  // called for every packet understood

    // The line and the delayed answers run on `clock` from now on; set before the first byte moves.
    void SetClock(std::shared_ptr<LinkClock> clock);

    // The fault hits the next `times` packets that match (times < 0: every one from now on).
    void AddFault(Fault fault, Match match, int times = 1);
    void ClearFaults() { faults_.clear(); }

    // Bytes from the program, in any chunks.
    void Feed(const QByteArray &bytes);

    const QList<Packet> &packets() const { return packets_; }
    int Count(Kind kind) const;
    QList<int> Addresses(Kind kind) const;
    QList<Kind> Kinds() const;
    bool programming() const { return programming_; }
    int badWrites() const { return badWrites_; }

    // The line: one port holds it at a time; a port that goes records what it was asked.
    bool Attach(const void *port);
    void Detach(const void *port);
    QStringList portLog;        // "Open COM1 9600,N,8,1", "DTR on", "Close", ...
    bool unplugged() const { return unplugged_; }
    // The cable is pulled now: the line goes dead under the port that holds it.
    void Unplug();
    void Replug() { unplugged_ = false; }
    // Bytes the radio sends of its own accord, now, as a stray answer would come.
    void SendUnasked(const QByteArray &bytes);

signals:
    void Transmit(const QByteArray &bytes);
    void Unplugged();

private:
    struct Injected {
        Fault fault;
        Match match;
        int times;
    };

    void ParseProgramming();
    void ParseIdle(char byte);
    void Handle(const Packet &packet);
    bool TakeFault(const Packet &packet, Fault *fault);
    bool Powered() const { return !linePowered || (dtr && rts); }
    void Send(const QByteArray &bytes, int delayMs);
    void Take(char byte);

    // The paced line. Times are nanoseconds on the radio's clock, each the moment a byte has
    // fully arrived.
    struct Timed {
        qint64 at;
        char byte;
    };
    qint64 ByteNs() const { return 10'000'000'000LL / baud; }
    void QueueOut(char byte, qint64 notBefore);
    void StartPump();
    void Pump();
    void ClearLine();
    void SendLater(const QByteArray &bytes, int delayMs);
    void SendDue();
    qint64 NowNs() const;

    QElapsedTimer wallClock_;
    QTimer pump_{this};  // the line's pump on the wall clock
    // With a clock of a transfer: the line's pump, and the answers held back until their time
    // (nanoseconds on that clock).
    std::shared_ptr<LinkClock> linkClock_;
    std::unique_ptr<LinkTimer> linkPump_;
    std::unique_ptr<LinkTimer> laterTimer_;
    std::multimap<qint64, QByteArray> later_;
    std::deque<Timed> inbound_;   // toward the radio
    std::deque<Timed> outbound_;  // toward the program
    qint64 inFreeAt_ = 0;
    qint64 outFreeAt_ = 0;
    qint64 handledAt_ = 0;       // when the packet being handled arrived

    QList<Injected> faults_;
    QList<Packet> packets_;
    QByteArray pending_;        // programming mode: an incomplete packet
    QByteArray idleWindow_;     // idle: the last bytes, to spot "PROGRAM"
    bool afterAbort_ = false;   // idle right after an 'E': "ND" turns it into "END"
    bool programming_ = false;
    bool unplugged_ = false;
    int badWrites_ = 0;
    const void *holder_ = nullptr;
};
