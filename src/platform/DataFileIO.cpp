#include "DataFileIO.h"

#include "Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // A device, pipe or socket is no data file, and reading one may never end.
    if (!QFileInfo(path).isFile() || file.size() > rules.maxSize)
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
