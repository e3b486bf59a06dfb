#include "DataFileIO.h"

#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString AboutFile(const QString &reason, const QString &path)
{
    return reason + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
}

std::optional<QByteArray> ReadBoundedFile(Prompter &prompter, const QString &path,
                                          const FileReadRules &rules)
{
    const auto fail = [&](const QString &reason) {
        prompter.Ask(AboutFile(reason, path), QMessageBox::Ok, QMessageBox::Critical, rules.title);
        return std::nullopt;
    };
    // A device, pipe or socket is no data file: opening one may block until a writer comes
    // (a FIFO) or act on hardware (a serial line raises its control lines), and reading one may
    // never end. So the kind is checked before the open, and again on what was opened, since
    // the path may have been replaced in between; the open itself never waits.
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::stat(native.constData(), &named) != 0)
        return fail(qt_error_string(errno));
    if (!S_ISREG(named.st_mode))
        return fail(rules.refusal);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(fd);
        return fail(rules.refusal);
    }

    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    if (opened.st_size > rules.maxSize)
        return fail(rules.refusal);
    const QByteArray bytes = file.read(rules.maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > rules.maxSize || (bytes.isEmpty() && rules.refuseEmpty))
        return fail(rules.refusal);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

bool SaveWholeFile(Prompter &prompter, const QString &path, const QByteArray &bytes,
                   const QString &title)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.commit();
    if (!written) {
        prompter.Ask(AboutFile(file.errorString(), path), QMessageBox::Ok, QMessageBox::Warning, title);
        file.cancelWriting();
    }
    return written;
}
