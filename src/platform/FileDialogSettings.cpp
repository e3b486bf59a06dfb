#include "FileDialogSettings.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString FileName = QStringLiteral("QtProject.conf");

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

FileDialogSettings::FileDialogSettings() : root_(std::make_unique<QTemporaryDir>())
{
    // Before any dialog is made: Qt's dialogs never see the real file, not even when the private
    // folder could not be made (they then find nothing and save nothing).
    PointQtAt(root_->isValid() ? root_->filePath(QStringLiteral("idle"))
                               : QStringLiteral("/nonexistent"));
}

FileDialogSettings::~FileDialogSettings() = default;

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
