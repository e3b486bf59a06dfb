// The desktop's file chooser shows a new dialog for each showing: each one starts where and as
// it was asked, with the filter asked for, and nothing of an earlier showing (choice, typed name,
// completion, way back) is left in it; a typed path is taken, also after a save; the window that
// asked can go while the dialog is shown.
#include "FileChooser.h"
#include "PrivateSettingsMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the dialog showed when it came up.
struct Shown {
    QPointer<QFileDialog> dialog;
    QWidget *parent = nullptr;
    QString title;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList filters;
    QString folder;
    QString name;              // in the file name box
    bool backEnabled = false;  // the way back to an earlier folder
    bool selection = false;    // something chosen in the list
    bool asked = false;        // the dialog asked a question of its own
};

QLineEdit *NameBox(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

QAbstractItemView *List(QFileDialog *dialog)
{
    return dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
}

// The names the dialog's list shows, once it shows `expected` (or after a while).
QStringList Listed(QFileDialog *dialog, const QString &expected)
{
    QAbstractItemView *list = List(dialog);
    QStringList names;
    (void)QTest::qWaitFor([&] {
        names.clear();
        const QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
            names << model->index(row, 0, list->rootIndex()).data().toString();
        return names.contains(expected);
    });
    names.sort();
    return names;
}

// Types `text` as the keyboard would: through the dialog's window to whatever has its focus,
// a completion list included.
void Type(QFileDialog *dialog, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(dialog->windowHandle(), c.toLatin1());
}

// Runs `ask` and, once its dialog is up, notes what it shows and lets `act` work in it; a dialog
// still shown then is accepted as it stands (`accept`) or left by Esc. A question of the dialog's
// own is refused and noted. Returns what `ask` returned.
QString Answer(const std::function<QString()> &ask, bool accept, Shown &shown,
               const std::function<void(QFileDialog *)> &act = {})
{
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        const QPointer<QFileDialog> dialog =
            qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        const auto *back = dialog->findChild<QAbstractButton *>(QStringLiteral("backButton"));
        shown = {dialog,
                 dialog->parentWidget(),
                 dialog->windowTitle(),
                 dialog->acceptMode(),
                 dialog->fileMode(),
                 dialog->nameFilters(),
                 dialog->directory().absolutePath(),
                 NameBox(dialog)->text(),
                 back && back->isEnabled(),
                 List(dialog)->selectionModel()->hasSelection()};
        if (act)
            act(dialog);
        if (!dialog || !dialog->isVisible())
            return;
        if (accept) {
            QTimer::singleShot(0, dialog, [&shown, dialog = dialog.data()] {
                if (QWidget *question = QApplication::activeModalWidget(); question != dialog) {
                    shown.asked = true;
                    question->close();
                }
            });
            QMetaObject::invokeMethod(dialog, "accept");
        }
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    return ask();
}

void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A folder of a few files, the working folder while it lives.
struct Folder {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    Folder()
    {
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        for (const char *name : {"sub/old.qk", "sub/calls.note", "sub/notes.txt"})
            Touch(dir.filePath(QString::fromLatin1(name)));
        QDir::setCurrent(dir.path());
    }
    ~Folder() { QDir::setCurrent(previous); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

const QString QkFilter = QStringLiteral("qk Files (*.qk)");
const QString NoteFilter = QStringLiteral("note Files (*.note)");

}  // namespace

class TstFileChooser : public QObject {
    Q_OBJECT
private slots:
    void eachShowingStartsAsAsked();
    void eachShowingTakesItsFilter();
    void nothingOfAnEarlierShowingIsLeft();
    void typedPathOpensAfterSave();
    void windowClosedUnderTheDialog();
};

void TstFileChooser::eachShowingStartsAsAsked()
{
    const Folder folder;
    DialogFileChooser chooser;
    QWidget window;
    window.show();
    const auto open = [&](const QString &start) {
        return [&, start] { return chooser.GetOpenFileName(&window, {}, start, QkFilter); };
    };
    const auto save = [&](const QString &start) {
        return [&, start] { return chooser.GetSaveFileName(&window, {}, start, QkFilter); };
    };
    Shown first, shown;

    // A file given: its folder, its name proposed and taken.
    QCOMPARE(Answer(open(folder.path("sub/old.qk")), true, first), folder.path("sub/old.qk"));
    QVERIFY2(!first.dialog, "the dialog outlived its showing");
    QCOMPARE(first.parent, &window);
    QCOMPARE(first.title, QFileDialog::tr("Open"));
    QCOMPARE(first.mode, QFileDialog::AcceptOpen);
    QCOMPARE(first.fileMode, QFileDialog::ExistingFile);
    QCOMPARE(first.filters, QStringList{QkFilter});
    QCOMPARE(first.folder, folder.path("sub"));
    QCOMPARE(first.name, QStringLiteral("old.qk"));

    // Nothing given: the folder shown last, with nothing chosen, so that taking the dialog as it
    // stands chooses nothing.
    QCOMPARE(Answer(open(QString()), true, shown), QString());
    QCOMPARE(shown.folder, folder.path("sub"));
    QCOMPARE(shown.name, QString());
    QVERIFY(!shown.selection);

    // A name not there yet, in a folder: saved there without a question.
    QCOMPARE(Answer(save(folder.path("sub/new.qk")), true, shown), folder.path("sub/new.qk"));
    QVERIFY(!shown.asked);
    QCOMPARE(shown.title, QFileDialog::tr("Save As"));
    QCOMPARE(shown.mode, QFileDialog::AcceptSave);
    QCOMPARE(shown.fileMode, QFileDialog::AnyFile);
    QCOMPARE(shown.name, QStringLiteral("new.qk"));

    // A bare name: the working folder. A folder: there, with no name.
    QCOMPARE(Answer(save(QStringLiteral("Untitled.qk")), false, shown), QString());
    QCOMPARE(shown.folder, folder.dir.path());
    QCOMPARE(shown.name, QStringLiteral("Untitled.qk"));
    QCOMPARE(Answer(save(folder.path("sub")), false, shown), QString());
    QCOMPARE(shown.folder, folder.path("sub"));
    QCOMPARE(shown.name, QString());
}

// Each showing lists what its own filter admits, whatever the one before asked for.
void TstFileChooser::eachShowingTakesItsFilter()
{
    const Folder folder;
    DialogFileChooser chooser;
    QWidget window;
    window.show();
    struct Step {
        QString filter;
        QString expected;  // one name it lists
        QStringList names;
    };
    const QStringList all{QStringLiteral("calls.note"), QStringLiteral("notes.txt"),
                          QStringLiteral("old.qk")};
    const Step steps[] = {
        {QkFilter, QStringLiteral("old.qk"), {QStringLiteral("old.qk")}},
        {NoteFilter, QStringLiteral("calls.note"), {QStringLiteral("calls.note")}},
        {QString(), QStringLiteral("notes.txt"), all},
        {QkFilter, QStringLiteral("old.qk"), {QStringLiteral("old.qk")}}};
    for (const Step &step : steps) {
        Shown shown;
        QStringList names;
        Answer(
            [&] { return chooser.GetOpenFileName(&window, {}, folder.path("sub"), step.filter); },
            false, shown, [&](QFileDialog *dialog) { names = Listed(dialog, step.expected); });
        QVERIFY(shown.parent);
        QCOMPARE(shown.filters.join(u';'),
                 step.filter.isEmpty() ? QStringLiteral("All Files (*)") : step.filter);
        QCOMPARE(names, step.names);
    }
}

// A showing left in another folder, with a choice made and a half-typed name whose completions
// were shown: the next showing has no way back, no choice, no name and no completion list.
void TstFileChooser::nothingOfAnEarlierShowingIsLeft()
{
    const Folder folder;
    DialogFileChooser chooser;
    QWidget window;
    window.show();
    Shown shown;
    bool completing = false;
    Answer([&] { return chooser.GetOpenFileName(&window, {}, folder.dir.path(), QkFilter); }, false,
           shown,
           [&](QFileDialog *dialog) {
               Type(dialog, QStringLiteral("sub"));
               QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
               QTRY_COMPARE(dialog->directory().absolutePath(), folder.path("sub"));
               QVERIFY(!Listed(dialog, QStringLiteral("old.qk")).isEmpty());
               dialog->selectFile(QStringLiteral("old.qk"));
               Type(dialog, QStringLiteral("o"));
               completing = QTest::qWaitFor(
                   [&] { return NameBox(dialog)->completer()->popup()->isVisible(); });
               QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
           });
    QVERIFY2(completing, "the half-typed name showed no completion list");
    Shown next;
    QWidget *popupAtStart = nullptr;
    Answer([&] { return chooser.GetOpenFileName(&window, {}, {}, QkFilter); }, false, next,
           [&](QFileDialog *) { popupAtStart = QApplication::activePopupWidget(); });
    QCOMPARE(next.folder, folder.path("sub"));
    QVERIFY2(!next.backEnabled, "Back is enabled at the start");
    QVERIFY2(!next.selection, "an earlier choice is still chosen");
    QCOMPARE(next.name, QString());
    QCOMPARE(popupAtStart, nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

// A path typed in full and Enter: saved there; then the same path typed into the open dialog
// opens it, and no completion list is left when the dialog has gone.
void TstFileChooser::typedPathOpensAfterSave()
{
    const Folder folder;
    DialogFileChooser chooser;
    QWidget window;
    window.show();
    const QString path = folder.path("sub/one.qk");
    const auto typeAndEnter = [&](QFileDialog *dialog) {
        NameBox(dialog)->clear();
        Type(dialog, path);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    };
    Shown shown;
    QCOMPARE(Answer([&] { return chooser.GetSaveFileName(&window, {}, {}, QkFilter); }, false,
                    shown, typeAndEnter),
             path);
    Touch(path);
    for (int time = 0; time < 2; ++time) {
        QCOMPARE(Answer([&] { return chooser.GetOpenFileName(&window, {}, {}, QkFilter); }, false,
                        shown, typeAndEnter),
                 path);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
}

// The note dialog asks and is closed while the file dialog is shown over it: the dialog goes with
// it, nothing is chosen, and the next window is asked as before.
void TstFileChooser::windowClosedUnderTheDialog()
{
    DialogFileChooser chooser;
    auto asker = std::make_unique<QWidget>();
    asker->show();
    Shown first, second;
    QCOMPARE(Answer([&] { return chooser.GetOpenFileName(asker.get(), {}, {}, {}); }, true, first,
                    [&](QFileDialog *) { asker.reset(); }),
             QString());
    QVERIFY(!first.dialog);
    QWidget next;
    next.show();
    Answer([&] { return chooser.GetSaveFileName(&next, {}, {}, {}); }, false, second);
    QCOMPARE(second.parent, &next);
}

ZR_TEST_MAIN_WITH_PRIVATE_SETTINGS(TstFileChooser)

#include "tst_file_chooser.moc"
