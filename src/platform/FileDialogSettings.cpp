#include "FileDialogSettings.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString FileName = QStringLiteral("QtProject.conf");

// The private folders, one a process, are named so in the temporary folder: the prefix in exactly
// this case and the six characters QTemporaryDir puts for its XXXXXX. Each holds a lock on its
// file "held" for as long as its process runs; the system lets go of it however the process ends,
// so a folder whose lock can be taken was left by a process that was killed.
const QString FolderPrefix = QStringLiteral("zr614-file-dialogs-");
constexpr qsizetype FolderSuffixSize = 6;
const QString HeldName = QStringLiteral("held");
const QString StagedName = QStringLiteral("held.new");

// The lock on `folder`'s file "held", or -1. The file gets its name only once it is locked: until
// then another program's sweep may take the folder for a leftover and remove it, and the name can
// no longer be given.
int HoldFolder(const QString &folder)
{
    const QByteArray staged = QFile::encodeName(folder + u'/' + StagedName);
    const QByteArray named = QFile::encodeName(folder + u'/' + HeldName);
    const int fd = ::open(staged.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(staged.constData(), named.constData()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The lock of `folder` that a killed process left, held, or -1: its "held", or its "held.new" when
// the process was killed before it named it. Only a regular file is opened, as the look before the
// open found it, without following a link and without waiting; only one that no process holds is
// held.
int TakeLeftLock(const QString &folder)
{
    struct stat seen {};
    QByteArray lock = QFile::encodeName(folder + u'/' + HeldName);
    if (::lstat(lock.constData(), &seen) != 0) {
        if (errno != ENOENT)
            return -1;
        lock = QFile::encodeName(folder + u'/' + StagedName);
        if (::lstat(lock.constData(), &seen) != 0)
            return -1;
    }
    if (!S_ISREG(seen.st_mode))
        return -1;
    const int fd =
        ::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino
        || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes from `tempPath` the folders that killed processes left: only folders of exactly this
// naming, owned by this user, whose lock no process holds. Anything else stays as it is, and the
// lock stays held until its folder is gone, so that no starting program takes it meanwhile.
void RemoveLeftovers(const QString &tempPath)
{
    const QDir temp(tempPath);
    const QStringList names =
        temp.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.size() != FolderPrefix.size() + FolderSuffixSize
            || !name.startsWith(FolderPrefix, Qt::CaseSensitive))
            continue;
        const QString folder = temp.filePath(name);
        struct stat entry {};
        if (::lstat(QFile::encodeName(folder).constData(), &entry) != 0 || !S_ISDIR(entry.st_mode)
            || entry.st_uid != ::geteuid())
            continue;
        const int lock = TakeLeftLock(folder);
        if (lock < 0)
            continue;
        QDir(folder).removeRecursively();
        ::close(lock);
    }
}

// Where Qt's dialogs are pointed when there is no copy for them: a name longer than the system
// takes, on which every call fails before any folder is looked at. They find no settings there
// and save none, not even by making the folders on the way.
QString Nowhere()
{
    return u'/' + QString(PATH_MAX, u'x');
}

// Far above what the dialogs and Qt's other dialogs keep there (about a kilobyte); a larger file
// is somebody else's and is neither read nor replaced.
constexpr qint64 MaxSettingsSize = 256 * 1024;

// Points Qt's user and system settings at `folder`. Qt's dialogs name no file of their own, only
// the scope: both scopes are pointed, so that no system-wide file is read either.
void PointQtAt(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       folder + QStringLiteral("/system"));
}

// The real file's bytes: none when it is missing, and then `usable`; none and not `usable` for
// anything but a regular file of bounded size, which is neither read nor replaced.
std::optional<QByteArray> ReadReal(bool &usable)
{
    FileRead file = ReadRegularFile(FileDialogSettings::RealPath(), MaxSettingsSize);
    usable = file.outcome == FileRead::Read || file.outcome == FileRead::Missing;
    if (file.outcome == FileRead::Read)
        return std::move(file.bytes);
    return std::nullopt;
}

// The private copy needs no care for power cuts: it lives only while its dialog does.
bool WriteCopy(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size()
        && file.flush();
}

}  // namespace

FileDialogSettings::FileDialogSettings()
{
    // Qt names no temporary folder when the one it would name is missing: then nothing is swept
    // and there is no private folder.
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty()) {
        RemoveLeftovers(temp);
        root_ =
            std::make_unique<QTemporaryDir>(temp + u'/' + FolderPrefix + QStringLiteral("XXXXXX"));
        if (root_->isValid())
            held_ = HoldFolder(root_->path());
        // A folder whose lock this process does not hold may be swept by another as it starts.
        if (held_ < 0)
            root_.reset();
    }
    // Before any dialog is made: outside a use, Qt's dialogs see no file at all, the real one
    // least of all.
    PointQtAt(Nowhere());
}

FileDialogSettings::~FileDialogSettings()
{
    // The folder goes before its lock, so that no other process finds it free while it is there.
    root_.reset();
    if (held_ >= 0)
        ::close(held_);
}

QString FileDialogSettings::RealPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + FileName;
}

FileDialogSettings::Use::Use(FileDialogSettings &settings) : settings_(settings)
{
    if (!settings_.root_)
        return;
    folder_ =
        std::make_unique<QTemporaryDir>(settings_.root_->filePath(QStringLiteral("use-XXXXXX")));
    if (!folder_->isValid())
        return;
    if (!RealPath().isEmpty())
        given_ = ReadReal(mayWriteBack_);
    if (given_ && !WriteCopy(folder_->filePath(FileName), *given_)) {
        // The copy could not be made: the dialog starts without history, and what it saves must
        // not replace the real file's other settings.
        given_.reset();
        mayWriteBack_ = false;
    }
    PointQtAt(folder_->path());
}

FileDialogSettings::Use::~Use()
{
    PointQtAt(Nowhere());
    if (!folder_ || !folder_->isValid() || !mayWriteBack_)
        return;
    const FileRead saved = ReadRegularFile(folder_->filePath(FileName), MaxSettingsSize);
    if (saved.outcome != FileRead::Read || (given_ && saved.bytes == *given_))
        return;
    // Another program may have saved the real file while the dialog was shown: its save stands.
    bool usable = false;
    const std::optional<QByteArray> now = ReadReal(usable);
    if (!usable || now != given_)
        return;
    if (!now)
        QDir().mkpath(QFileInfo(RealPath()).absolutePath());
    WriteWholeFile(RealPath(), saved.bytes);
}
