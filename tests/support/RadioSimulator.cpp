/*
 * Simulates the radio end of the serial programming protocol for tests. Bytes from the program
 * enter through Feed. In idle mode a sliding window watches them for "PROGRAM"; in programming
 * mode they are cut into fixed-length packets. Handle records each packet, consumes any matching
 * injected fault and builds the answer over the shared memory array. Send then emits the answer at
 * once, holds it on a timer, or, when baud is set, queues each byte with its due time for Pump to
 * release. Unplug stops parsing and drops everything still queued.
 */
#include "RadioSimulator.h"

#include <QTimer>

namespace {

constexpr char Ack = 0x06;
constexpr int BlockSize = 16;
const QByteArray ProgramWord = QByteArrayLiteral("PROGRAM");

int AddressOf(const QByteArray &packet)
{
    // Bytes 1 and 2 form a big-endian address: 52 01 20 10 gives 0x0120, which is 288.
    return (uint8_t(packet.at(1)) << 8) | uint8_t(packet.at(2));
}

// Sum modulo 256 over [from, to); the uint8_t cast after each addition does the wrap, so 0xF0 plus
// 0x20 gives 0x10.
uint8_t Sum(const QByteArray &bytes, int from, int to)
{
    uint8_t sum = 0;
    for (int i = from; i < to; ++i)
        sum = uint8_t(sum + uint8_t(bytes.at(i)));
    return sum;
}

}  // namespace

RadioSimulator::Match RadioSimulator::Any(Kind kind)
{
    return [kind](const Packet &p) { return p.kind == kind; };
}

RadioSimulator::Match RadioSimulator::At(Kind kind, int address)
{
    // Only Read and Write packets carry an address; the others hold -1, so this never matches
    // them.
    return [kind, address](const Packet &p) { return p.kind == kind && p.address == address; };
}

RadioSimulator::Match RadioSimulator::AnyPacket()
{
    return [](const Packet &) { return true; };
}

// Memory starts as MemorySize zero bytes; the wall-clock pump polls every millisecond and runs
// only while bytes wait on the line.
RadioSimulator::RadioSimulator(QObject *parent) : QObject(parent), memory(MemorySize, '\0')
{
    wallClock_.start();
    pump_.setTimerType(Qt::PreciseTimer);
    pump_.setInterval(1);
    connect(&pump_, &QTimer::timeout, this, &RadioSimulator::Pump);
}

void RadioSimulator::SetClock(std::shared_ptr<LinkClock> clock)
{
    // From here on StartPump, ClearLine and SendLater use these timers instead of pump_ and
    // QTimer::singleShot.
    linkClock_ = std::move(clock);
    linkPump_ = linkClock_->MakeTimer(true);
    linkPump_->onTimeout = [this] { Pump(); };
    laterTimer_ = linkClock_->MakeTimer(false);
    laterTimer_->onTimeout = [this] { SendDue(); };
}

qint64 RadioSimulator::NowNs() const
{
    // The link clock counts whole milliseconds scaled to nanoseconds, while the wall clock keeps
    // nanosecond resolution.
    return linkClock_ ? linkClock_->NowMs() * 1'000'000 : wallClock_.nsecsElapsed();
}

void RadioSimulator::AddFault(Fault fault, Match match, int times)
{
    // The count is kept as given; TakeFault counts it down only while it is positive.
    faults_.append(Injected{fault, std::move(match), times});
}

int RadioSimulator::Count(Kind kind) const
{
    int n = 0;
    for (const Packet &p : packets_)
        n += p.kind == kind;
    return n;
}

QList<int> RadioSimulator::Addresses(Kind kind) const
{
    QList<int> addresses;
    for (const Packet &p : packets_) {
        if (p.kind == kind)
            addresses << p.address;
    }
    return addresses;
}

QList<RadioSimulator::Kind> RadioSimulator::Kinds() const
{
    QList<Kind> kinds;
    for (const Packet &p : packets_)
        kinds << p.kind;
    return kinds;
}

bool RadioSimulator::Attach(const void *port)
{
    // The same port may attach again; another port is refused until the holder detaches.
    if (holder_ && holder_ != port)
        return false;
    holder_ = port;
    return true;
}

void RadioSimulator::Detach(const void *port)
{
    if (holder_ == port)
        holder_ = nullptr;
}

void RadioSimulator::Unplug()
{
    unplugged_ = true;
    // Clearing programming_ ends ParseProgramming's loop mid-buffer, and ClearLine drops queued
    // bytes in both directions and held-back answers.
    programming_ = false;
    pending_.clear();
    ClearLine();
    emit Unplugged();
}

void RadioSimulator::SendUnasked(const QByteArray &bytes)
{
    // Acts as though a packet just arrived, so paced bytes are timed from now and not from the
    // last real packet.
    handledAt_ = NowNs();
    Send(bytes, 0);
}

void RadioSimulator::Feed(const QByteArray &bytes)
{
    // An unpowered line swallows the bytes: nothing is echoed or parsed.
    if (unplugged_ || bytes.isEmpty() || !Powered())
        return;
    if (baud > 0) {
        const qint64 now = NowNs();
        for (char byte : bytes) {
            // Each byte arrives one byte time after the previous one or after now, whichever is
            // later. At 9600 baud that is 1,041,666 ns, so four bytes fed to an idle line arrive
            // at about 1.04, 2.08, 3.13 and 4.17 ms.
            inFreeAt_ = qMax(now, inFreeAt_) + ByteNs();
            inbound_.push_back(Timed{inFreeAt_, byte});
        }
        StartPump();
        return;
    }
    // Unpaced, the whole chunk is echoed before any answer its bytes trigger.
    if (echo)
        emit Transmit(bytes);
    for (char byte : bytes) {
        // An Unplug fault raised by an earlier byte of this chunk stops the rest.
        if (unplugged_)
            return;
        Take(byte);
    }
}

void RadioSimulator::Take(char byte)
{
    if (programming_) {
        pending_.append(byte);
        ParseProgramming();
    } else {
        ParseIdle(byte);
    }
}

void RadioSimulator::QueueOut(char byte, qint64 notBefore)
{
    // A byte leaves no sooner than notBefore and no sooner than one byte time after the previous
    // outbound byte, so echo and answers share one serial stream.
    outFreeAt_ = qMax(notBefore, outFreeAt_ + ByteNs());
    outbound_.push_back(Timed{outFreeAt_, byte});
    StartPump();
}

void RadioSimulator::StartPump()
{
    if (linkPump_) {
        if (!linkPump_->IsActive())
            linkPump_->Start(1);
    } else if (!pump_.isActive()) {
        pump_.start();
    }
}

void RadioSimulator::Pump()
{
    const qint64 now = NowNs();
    // The radio takes each byte the moment it has come; the cable returns it at that moment too,
    // unless the line toward the program is still busy.
    while (!unplugged_ && !inbound_.empty() && inbound_.front().at <= now) {
        const Timed next = inbound_.front();
        inbound_.pop_front();
        if (echo)
            QueueOut(next.byte, next.at);
        // Send reads handledAt_, so an answer that this byte completes is timed from the byte's
        // arrival.
        handledAt_ = next.at;
        Take(next.byte);
    }
    // Everything due goes out as one Transmit, so a late tick delivers several bytes in one chunk.
    QByteArray arrived;
    while (!unplugged_ && !outbound_.empty() && outbound_.front().at <= now) {
        arrived.append(outbound_.front().byte);
        outbound_.pop_front();
    }
    if (!arrived.isEmpty())
        emit Transmit(arrived);
    if (inbound_.empty() && outbound_.empty()) {
        pump_.stop();
        if (linkPump_)
            linkPump_->Stop();
    }
}

void RadioSimulator::ClearLine()
{
    inbound_.clear();
    outbound_.clear();
    pump_.stop();
    if (linkPump_)
        linkPump_->Stop();
    later_.clear();
    if (laterTimer_)
        laterTimer_->Stop();
}

void RadioSimulator::ParseIdle(char byte)
{
    if (afterAbort_) {
        // "E" then "ND": the end packet, not an abort.
        idleWindow_.append(byte);
        // Bytes matching a prefix of "ND" are held. Once both have come, the Abort already
        // recorded is relabelled End without another Handle, so onPacket saw it as Abort.
        if (QByteArrayLiteral("ND").startsWith(idleWindow_)) {
            if (idleWindow_.size() == 2) {
                packets_.last().kind = Kind::End;
                packets_.last().bytes = QByteArrayLiteral("END");
                afterAbort_ = false;
                idleWindow_.clear();
            }
            return;
        }
        // Any other byte ends the wait and is kept alone in the window, since it may begin
        // "PROGRAM"; "EP" leaves "P".
        afterAbort_ = false;
        idleWindow_ = idleWindow_.right(1);
    } else {
        idleWindow_.append(byte);
    }
    // The window keeps the last seven bytes, so "xxPROGRAM" still matches when its 'M' arrives.
    if (idleWindow_.size() > ProgramWord.size())
        idleWindow_ = idleWindow_.right(ProgramWord.size());
    if (idleWindow_ == ProgramWord) {
        idleWindow_.clear();
        Handle(Packet{Kind::Program, -1, ProgramWord});
    }
}

void RadioSimulator::ParseProgramming()
{
    while (!pending_.isEmpty() && programming_) {
        const char head = pending_.at(0);
        int need = 0;
        switch (head) {
        // The command byte fixes the packet length: 'W' needs 22, that is W, AH, AL, 10, sixteen
        // data bytes, checksum and 06.
        case 'P': need = int(ProgramWord.size()); break;
        case 0x02: need = 1; break;
        case 'R': need = 4; break;
        case 'W': need = 22; break;
        case 'E': need = 1; break;
        default:
            pending_.remove(0, 1);  // noise: the radio waits for a command byte
            continue;
        }
        // A partial packet waits in pending_ for the next Feed.
        if (pending_.size() < need)
            return;
        const QByteArray packet = pending_.left(need);
        pending_.remove(0, need);
        switch (head) {
        case 'P':
            // A 'P' run that does not spell "PROGRAM" is dropped with all seven bytes.
            if (packet == ProgramWord)
                Handle(Packet{Kind::Program, -1, packet});
            break;
        case 0x02: Handle(Packet{Kind::Ident, -1, packet}); break;
        case 'R': Handle(Packet{Kind::Read, AddressOf(packet), packet}); break;
        case 'W': Handle(Packet{Kind::Write, AddressOf(packet), packet}); break;
        case 'E':
            // An abort unless "ND" follows; the idle parser upgrades it then.
            Handle(Packet{Kind::Abort, -1, packet});
            {
                // programming_ is now false, so the remaining bytes are replayed through the idle
                // parser, where "ND" can complete "END".
                const QByteArray rest = pending_;
                pending_.clear();
                idleWindow_.clear();
                afterAbort_ = true;
                for (char byte : rest)
                    ParseIdle(byte);
            }
            return;
        }
    }
}

bool RadioSimulator::TakeFault(const Packet &packet, Fault *fault)
{
    // Only the first matching fault in insertion order applies. A positive count drops by one and
    // the fault goes at zero; a count of zero or below never runs out.
    for (int i = 0; i < faults_.size(); ++i) {
        Injected &f = faults_[i];
        if (!f.match(packet))
            continue;
        *fault = f.fault;
        if (f.times > 0 && --f.times == 0)
            faults_.removeAt(i);
        return true;
    }
    return false;
}

void RadioSimulator::Handle(const Packet &packet)
{
    // The packet is recorded and reported before faults apply, so even an unplugging packet
    // appears in packets().
    packets_.append(packet);
    if (onPacket)
        onPacket(packet);

    Fault fault{};
    const bool faulty = TakeFault(packet, &fault);
    if (faulty && fault == Fault::Unplug) {
        // In paced mode the echo of this packet is still queued, and Unplug's ClearLine drops it.
        Unplug();
        return;
    }
    const bool nak = faulty && fault == Fault::Nak;

    QByteArray answer;
    switch (packet.kind) {
    case Kind::Program:
        programming_ = true;
        pending_.clear();
        answer = QByteArrayLiteral("QX\x06");
        break;
    case Kind::Ident: {
        answer = QByteArrayLiteral("ZR614-RADIO\xFF\xFF\xFF\xFF\xFF");
        // The band code overwrites the ninth of the sixteen bytes.
        answer[8] = char(bandCode);
        break;
    }
    case Kind::Read: {
        // The reply repeats the request header with 'R' turned to 'W'. A read past the end of
        // memory is padded with zeros, so 0x3FF8 gives eight memory bytes and eight zeros.
        answer = packet.bytes;
        answer[0] = 'W';
        QByteArray data = memory.mid(packet.address, BlockSize);
        data.append(QByteArray(BlockSize - data.size(), '\0'));
        answer.append(data);
        // The checksum covers every byte after the 'W': address, length and data.
        answer.append(char(Sum(answer, 1, answer.size())));
        answer.append(Ack);
        break;
    }
    case Kind::Write: {
        // A write needs its checksum over bytes 1 to 19 in byte 20, 06 in byte 21, a length byte
        // of 16 and a block inside memory; otherwise it is counted and answered 15.
        const bool wellFormed = uint8_t(packet.bytes.at(20)) == Sum(packet.bytes, 1, 20)
                                && packet.bytes.at(21) == Ack && uint8_t(packet.bytes.at(3)) == BlockSize
                                && packet.address >= 0 && packet.address + BlockSize <= MemorySize;
        if (!wellFormed)
            ++badWrites_;
        // Under a Nak fault a well-formed write is answered but not stored.
        if (wellFormed && !nak)
            memory.replace(packet.address, BlockSize, packet.bytes.mid(4, BlockSize));
        answer = QByteArray(1, wellFormed ? Ack : char(Nak));
        break;
    }
    case Kind::End:
    case Kind::Abort:
        // End and Abort get nothing beyond the cable's echo.
        programming_ = false;
        return;
    }

    if (!faulty) {
        Send(answer, turnaroundMs);
        return;
    }
    switch (fault) {
    case Fault::Silence: break;
    case Fault::Nak:
        answer[answer.size() - 1] = char(Nak);
        Send(answer, turnaroundMs);
        break;
    case Fault::Short: Send(answer.chopped(2), turnaroundMs); break;
    case Fault::Late: Send(answer, lateDelayMs); break;
    case Fault::Doubled:
        Send(answer, turnaroundMs);
        Send(answer, turnaroundMs);
        break;
    case Fault::Unplug: break;
    case Fault::Split:
        // Pieces of four bytes, each splitGapMs after the one before it has fully gone.
        for (int from = 0; from < answer.size(); from += 4) {
            const int piece = from / 4;
            // Each piece waits for the bytes before it to cross the line, rounded up to whole
            // milliseconds. At 9600 baud the piece at byte 4 adds (40,000 + 9,599) / 9,600 = 5 ms
            // plus one splitGapMs, 15 ms with the defaults.
            const int onLineMs = baud > 0 ? (from * 10'000 + baud - 1) / baud : 0;
            Send(answer.mid(from, 4), turnaroundMs + onLineMs + piece * splitGapMs);
        }
        break;
    case Fault::Chatter: {
        // As many further copies as fill chatterMs on the line (at 9600 baud when unpaced).
        const int bytes = chatterMs * (baud > 0 ? baud : 9600) / 10'000;
        // At 9600 baud, 150 ms is 144 bytes; a 22-byte read answer gives 144 / 22 = 6 extra
        // copies, seven in all.
        Send(answer.repeated(1 + qMax(1, bytes / int(answer.size()))), turnaroundMs);
        break;
    }
    }
}

void RadioSimulator::Send(const QByteArray &bytes, int delayMs)
{
    if (!Powered())
        return;
    if (baud > 0) {
        // Counted from the moment the packet had come, so the pump's own delay adds nothing.
        const qint64 start = handledAt_ + qint64(delayMs) * 1'000'000;
        // Byte i is due one byte time after the one before it, starting one byte time after start;
        // QueueOut pushes it later while the echo still holds the line.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            QueueOut(bytes.at(i), start + (i + 1) * ByteNs());
        return;
    }
    if (delayMs <= 0) {
        emit Transmit(bytes);
        return;
    }
    SendLater(bytes, delayMs);
}

void RadioSimulator::SendLater(const QByteArray &bytes, int delayMs)
{
    if (!linkClock_) {
        // On the wall clock ClearLine cannot cancel this timer, so the bytes are dropped here if
        // the cable was pulled meanwhile.
        QTimer::singleShot(delayMs, this, [this, bytes] {
            if (!unplugged_)
                emit Transmit(bytes);
        });
        return;
    }
    // Held answers stay ordered by due time, and the timer is re-armed for the earliest, which may
    // have been added before this one.
    later_.emplace(NowNs() + qint64(delayMs) * 1'000'000, bytes);
    laterTimer_->Start(int((later_.begin()->first - NowNs()) / 1'000'000));
}

void RadioSimulator::SendDue()
{
    // Emits every answer now due in time order, then re-arms the timer for the next one.
    while (!unplugged_ && !later_.empty() && later_.begin()->first <= NowNs()) {
        const QByteArray bytes = later_.begin()->second;
        later_.erase(later_.begin());
        emit Transmit(bytes);
    }
    if (!later_.empty())
        laterTimer_->Start(int((later_.begin()->first - NowNs()) / 1'000'000));
}
