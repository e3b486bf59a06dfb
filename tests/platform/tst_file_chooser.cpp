// The desktop's file chooser shows one dialog for the run, set up anew for each showing: what
// one use chose or typed is not what the next one starts with, and the window that asked can go
// without taking the dialog along.
#include "FileChooser.h"

#include <QAbstractItemView>
#include <QApplication>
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
    QString name;         // in the file name box
    bool asked = false;   // the dialog asked a question of its own
    bool picked = false;  // the name to pick was found in the list
};

// Picks `name` in the dialog's folder list as a click would, once the list shows it.
bool Pick(QFileDialog *dialog, const QString &name)
{
    auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!list)
        return false;
    QModelIndex item;
    const bool listed = QTest::qWaitFor([&] {
        const QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex at = model->index(row, 0, list->rootIndex());
            if (at.data().toString() == name)
                item = at;
        }
        return item.isValid();
    });
    if (listed)
        list->selectionModel()->select(
            item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return listed;
}

// Runs `ask` and, once its dialog is up, notes what it shows, then (after picking `pick` in its
// list) accepts it as it stands or leaves it by Esc. Returns what `ask` returned. A question of
// the dialog's own is refused and noted.
QString Answer(const std::function<QString()> &ask, bool accept, Shown &shown,
               const QString &pick = {})
{
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        shown = {dialog,
                 dialog->parentWidget(),
                 dialog->windowTitle(),
                 dialog->acceptMode(),
                 dialog->fileMode(),
                 dialog->nameFilters(),
                 dialog->directory().absolutePath(),
                 box ? box->text() : QStringLiteral("<no name box>")};
        if (!pick.isEmpty())
            shown.picked = Pick(dialog, pick);
        if (accept) {
            QTimer::singleShot(0, dialog, [&shown, dialog] {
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

}  // namespace

class TstFileChooser : public QObject {
    Q_OBJECT
private slots:
    void eachShowingStartsAsAsked();
    void outlivesTheWindowThatAsked();
};

void TstFileChooser::eachShowingStartsAsAsked()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    Touch(dir.filePath("sub/old.qk"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    DialogFileChooser chooser;
    QWidget window;
    window.show();
    const QString filter = QStringLiteral("qk Files (*.qk)");
    const auto open = [&](const QString &start) {
        return [&, start] { return chooser.GetOpenFileName(&window, {}, start, filter); };
    };
    const auto save = [&](const QString &start) {
        return [&, start] { return chooser.GetSaveFileName(&window, {}, start, filter); };
    };
    Shown first, shown;

    // A file given: its folder, its name proposed; picked in the list and taken.
    QCOMPARE(Answer(open(dir.filePath("sub/old.qk")), true, first, QStringLiteral("old.qk")),
             dir.filePath("sub/old.qk"));
    QVERIFY(first.dialog);
    QVERIFY(first.picked);
    QCOMPARE(first.parent, &window);
    QCOMPARE(first.title, QFileDialog::tr("Open"));
    QCOMPARE(first.mode, QFileDialog::AcceptOpen);
    QCOMPARE(first.fileMode, QFileDialog::ExistingFile);
    QCOMPARE(first.filters, QStringList{filter});
    QCOMPARE(first.folder, dir.filePath("sub"));
    QCOMPARE(first.name, QStringLiteral("old.qk"));

    // Nothing given: the same dialog in the folder it showed last, with nothing chosen, so that
    // taking it as it stands chooses nothing.
    QCOMPARE(Answer(open(QString()), true, shown), QString());
    QCOMPARE(shown.dialog, first.dialog);
    QCOMPARE(shown.folder, dir.filePath("sub"));
    QCOMPARE(shown.name, QString());

    // A name not there yet, in a folder: saved there without a question.
    QCOMPARE(Answer(save(dir.filePath("sub/new.qk")), true, shown), dir.filePath("sub/new.qk"));
    QVERIFY(!shown.asked);
    QCOMPARE(shown.title, QFileDialog::tr("Save As"));
    QCOMPARE(shown.mode, QFileDialog::AcceptSave);
    QCOMPARE(shown.fileMode, QFileDialog::AnyFile);
    QCOMPARE(shown.name, QStringLiteral("new.qk"));

    // A bare name: the working folder. A folder: there, with no name.
    QCOMPARE(Answer(save(QStringLiteral("Untitled.qk")), false, shown), QString());
    QCOMPARE(shown.folder, dir.path());
    QCOMPARE(shown.name, QStringLiteral("Untitled.qk"));
    QCOMPARE(Answer(save(dir.filePath("sub")), false, shown), QString());
    QCOMPARE(shown.folder, dir.filePath("sub"));
    QCOMPARE(shown.name, QString());
    QCOMPARE(shown.dialog, first.dialog);
    QVERIFY(QDir::setCurrent(previous));
}

// The note dialog asks and is released when it closes; the file dialog stays for the next one.
void TstFileChooser::outlivesTheWindowThatAsked()
{
    DialogFileChooser chooser;
    auto asker = std::make_unique<QWidget>();
    asker->show();
    Shown first, second;
    Answer([&] { return chooser.GetOpenFileName(asker.get(), {}, {}, {}); }, false, first);
    QVERIFY(first.dialog);
    QCOMPARE(first.parent, asker.get());
    asker.reset();
    QVERIFY2(first.dialog, "the dialog went with the window that asked");
    QWidget next;
    next.show();
    Answer([&] { return chooser.GetSaveFileName(&next, {}, {}, {}); }, false, second);
    QCOMPARE(second.dialog, first.dialog);
    QCOMPARE(second.parent, &next);
}

int main(int argc, char **argv)
{
    // Qt's file dialog keeps its folder and view in the user's settings: these go to a folder of
    // the test's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    TstFileChooser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_chooser.moc"
