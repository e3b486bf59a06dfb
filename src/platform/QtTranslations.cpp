#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

const QString ChineseCatalogue = QStringLiteral("qtbase_zh_CN");

// Qt's catalogue still holds the file type names of the file dialog's list ("Folder", "%1 File")
// under the dialog's own context, where older Qt looked them up; they are found there too.
class QtCatalogue : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        return text;
    }
};

struct QtLanguageState {
    QPointer<QTranslator> translator;  // a child of the application, loaded from `folder`
    QString folder;
    bool installed = false;
    QString failedFolder;  // where the catalogue was missing: warned once, not read again
};

QtLanguageState &State()
{
    static QtLanguageState state;
    return state;
}

void Remove(QtLanguageState &s)
{
    if (s.translator && s.installed)
        QCoreApplication::removeTranslator(s.translator);
    s.installed = false;
}

}  // namespace

bool ApplyQtLanguage(bool chinese, const QString &folder)
{
    QtLanguageState &s = State();
    if (!s.translator)
        s.installed = false;  // gone with an earlier application object
    if (!chinese) {
        Remove(s);
        return true;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;

    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!s.translator || s.folder != from) {
        Remove(s);
        delete s.translator;
        if (from == s.failedFolder)
            return false;
        auto *translator = new QtCatalogue(app);
        if (!translator->load(ChineseCatalogue, from)) {
            qWarning().noquote() << "Qt's Chinese texts not found in" << from << "- they stay English";
            delete translator;
            s.failedFolder = from;
            return false;
        }
        s.translator = translator;
        s.folder = from;
    }
    if (!s.installed)
        s.installed = QCoreApplication::installTranslator(s.translator);
    return s.installed;
}
