#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs, the text boxes'
// context menus) in the program's language. Qt ships them in its translations folder; the
// Chinese catalogue is installed while the program speaks Chinese and removed in English.
#include <QString>

// Installs Qt's Chinese texts when `chinese` is true, removes them otherwise. The catalogue is
// read once from `folder` (Qt's translations folder when empty) and kept for later switches.
// Returns false when Chinese was asked for and the catalogue could not be read: Qt's texts then
// stay English and the program goes on.
bool ApplyQtLanguage(bool chinese, const QString &folder = QString());
