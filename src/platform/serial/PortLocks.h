#pragma once
// The lock files by which serial programs tell each other that a device is taken: a file
// "LCK.." + the device's name below /dev, every '/' written as '_' ("LCK..ttyUSB0",
// "LCK..pts_0"), in one of the usual lock folders. The file names the holder's process id as
// text ("%10d\n", bare digits, digits and more words on the line), as a 4-byte binary number, or
// in the serial port library's own form (the id, the program and the host on lines of their own).
#include <QString>
#include <QStringList>

namespace PortLocks {

// The folders where this machine's serial programs, the serial port library among them, keep
// their locks.
QStringList StandardFolders();

// "LCK..ttyUSB0" for "/dev/ttyUSB0"; a path outside /dev keeps every part ("LCK.._tmp_radio").
QString LockFileName(const QString &device);

// What the lock folders tell of a set of names of one device.
struct Finding {
    enum Kind {
        Free,          // no running program's lock is there
        Held,          // a lock holds the device
        Unsearchable,  // none is seen, but a folder that may not be searched may hold one
    };
    Kind kind = Free;
    QString folder;  // Unsearchable: the first such folder, as it was given
    int error = 0;   // Unsearchable: the system's reason
};

// Whether a lock in one of `folders` holds one of `devices`: it names a process that is still
// running, on this machine or on a host that cannot be asked. A lock of a process that has ended
// is stale and holds nothing. A lock that names no process at all is left to the serial port
// library, which counts it stale once it has aged. Something other than a regular file in a
// lock's place (a pipe, a device, a link, a folder) and a lock that cannot be read hold the
// device: they are never opened. A folder that may not be searched, or the way to it, may hide a
// running program's lock; it is named when no other folder shows one. At most a few hundred bytes
// of a lock are read.
Finding LookFor(const QStringList &folders, const QStringList &devices);

// The lock by which the serial port library would take `device`, in the first of `folders` that
// it may use, when that lock is there and no running process owns it: its process has ended or
// it names none. Such a lock holds nothing by LookFor, but the library refuses the device for as
// long as it cannot tell the lock stale, until the lock has aged half a minute. Empty when there
// is no such lock.
QString OrphanedLock(const QStringList &folders, const QString &device);

}  // namespace PortLocks
