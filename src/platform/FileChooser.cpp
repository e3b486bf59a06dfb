#include "FileChooser.h"

#include <QFileDialog>

QString DialogFileChooser::GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString DialogFileChooser::GetSaveFileName(QWidget *parent, const QString &title,
                                           const QString &fileName, const QString &filter)
{
    // QFileDialog asks before overwriting and adds no suffix unless told to: both are wanted.
    return QFileDialog::getSaveFileName(parent, title, fileName, filter);
}

QString SilentFileChooser::GetOpenFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return QString();
}

QString SilentFileChooser::GetSaveFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return QString();
}
