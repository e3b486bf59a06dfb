#include "FileDialogSettings.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString FileName = QStringLiteral("QtProject.conf");

// The private folders, one a process, are named so in the temporary folder. Each holds a lock on
// its file "held" for as long as its process runs; the system lets go of it however the process
// ends, so a folder whose lock can be taken was left by a process that was killed.
const QString FolderPrefix = QStringLiteral("zr614-file-dialogs-");
const QString HeldName = QStringLiteral("held");

// The lock on `folder`'s file "held", or -1. The file gets its name only once it is locked, so
// that no other process ever finds it free while this one still runs.
int HoldFolder(const QString &folder)
{
    const QByteArray staged = QFile::encodeName(folder + QStringLiteral("/held.new"));
    const QByteArray named = QFile::encodeName(folder + u'/' + HeldName);
    const int fd = ::open(staged.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(staged.constData(), named.constData()) != 0) {
        // Left without its name: no other process takes the folder for a leftover.
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the folders that killed processes left: only folders of this naming, owned by this
// user, whose "held" is a regular file that no process holds. Anything else stays as it is.
void RemoveLeftovers()
{
    const QDir temp(QDir::tempPath());
    const QStringList names =
        temp.entryList({FolderPrefix + QStringLiteral("??????")},
                       QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString folder = temp.filePath(name);
        struct stat entry {};
        if (::lstat(QFile::encodeName(folder).constData(), &entry) != 0 || !S_ISDIR(entry.st_mode)
            || entry.st_uid != ::geteuid())
            continue;
        const QByteArray held = QFile::encodeName(folder + u'/' + HeldName);
        const int fd = ::open(held.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat file {};
        if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(folder).removeRecursively();
        ::close(fd);
    }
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
    RemoveLeftovers();
    root_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + FolderPrefix
                                            + QStringLiteral("XXXXXX"));
    if (root_->isValid())
        held_ = HoldFolder(root_->path());
    // Before any dialog is made: Qt's dialogs never see the real file, not even when the private
    // folder could not be made (they then find nothing and save nothing).
    PointQtAt(root_->isValid() ? root_->filePath(QStringLiteral("idle"))
                               : QStringLiteral("/nonexistent"));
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
    if (!settings_.root_->isValid())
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
    PointQtAt(settings_.root_->filePath(QStringLiteral("idle")));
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
