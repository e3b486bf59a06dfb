// The floating-editor grid: cell addressing, the grid's events and the editors' focus rules.
#include "EditGrid.h"
#include "ListWays.h"
#include "PaintedColours.h"
#include "PasteWays.h"
#include "TextRule.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProxyStyle>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <QVBoxLayout>

namespace {

struct Form {
    QWidget window;
    EditGrid *grid = new EditGrid;
    QLineEdit *other = new QLineEdit;  // another control of the same window
    QLineEdit *text = new QLineEdit;
    QComboBox *list = new QComboBox;

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setGridSize(6, 4);
        list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        grid->addEditor(text);
        grid->addEditor(list);
        window.resize(400, 300);
        window.show();
    }
    void open(QWidget *editor, int row, int col)
    {
        grid->openEdit(editor, row, col, grid->cellText(row, col));
        grid->setCurrent(row, col);
        editor->setGeometry(grid->cellRect(row, col));
        editor->show();
        editor->setFocus();
    }
};

// Counts the calls that reached an owner's handlers and text rule, and those among them that
// came after the owner's destructor had run; kept outside the owner so it outlives it.
struct OwnerCalls {
    bool destroyed = false;
    int calls = 0;
    int late = 0;
};

}  // namespace

// A dialog that owns a grid the way the program's dialogs do: the grid's events, the editor's
// text rule and its editing-finished signal all reach the dialog's members, and its destructor
// tells the grid first.
class GridOwner : public QDialog {
    Q_OBJECT
public:
    explicit GridOwner(OwnerCalls &calls) : calls_(calls)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setGridSize(4, 3);
        text->setValidator(new TextRule(
            [this](const QString &t) {
                note();
                return column_ == 1 ? t.toUpper() : t;
            },
            text));
        grid->addEditor(text);
        connect(grid, &EditGrid::editorValidate, this, [this] { note(); });
        connect(grid, &EditGrid::editorGotFocus, this, [this] { note(); });
        connect(text, &QLineEdit::editingFinished, this, [this] { note(); });
        resize(300, 200);
    }
    ~GridOwner() override
    {
        grid->setOwnerGoingAway();
        calls_.destroyed = true;
    }

    void openEditor()
    {
        grid->openEdit(text, 1, column_, QString());
        grid->setCurrent(1, column_);
        text->setGeometry(grid->cellRect(1, column_));
        text->show();
        text->setFocus();
    }

    EditGrid *grid = new EditGrid;
    QLineEdit *other = new QLineEdit;
    QLineEdit *text = new QLineEdit;

private:
    void note()
    {
        ++calls_.calls;
        if (calls_.destroyed)
            ++calls_.late;
    }
    OwnerCalls &calls_;
    int column_ = 1;
};

// The same dialog one class further down: the grid is built while only the base part exists.
class DerivedGridOwner : public GridOwner {
    Q_OBJECT
public:
    using GridOwner::GridOwner;
};

// Notes the palettes the header sections are drawn with.
class HeaderPaletteStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header) {
            keys.insert(option->palette.cacheKey());
            colors.insert(option->palette.color(QPalette::ButtonText).rgb());
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QSet<qint64> keys;
    mutable QSet<QRgb> colors;
};

class TstEditGrid : public QObject {
    Q_OBJECT
private slots:
    void cellAddressing();
    void coloredHeadersPaintWithStablePalettes();
    void fixedHeaderColoursKeepTheirFace_data();
    void fixedHeaderColoursKeepTheirFace();
    void gridKeys();
    void gridMouse();
    void validateOnceWhenFocusMoves();
    void popupKeepsEditOtherWindowCommits();
    void commitShowingABoxRunsOnce();
    void editorKeysDroppedOrReplaced();
    void listTakesTheRowMovedTo_data();
    void listTakesTheRowMovedTo();
    void nothingReachesAnOwnerBeingDestroyed_data();
    void nothingReachesAnOwnerBeingDestroyed();
    void ruleLeavesABoxBeingDestroyedAlone();
    void ruleLimitHoldsEveryWayIn_data();
    void ruleLimitHoldsEveryWayIn();
    void refusedInputChangesNothing_data();
    void refusedInputChangesNothing();
};

void TstEditGrid::cellAddressing()
{
    Form f;
    QCOMPARE(f.grid->rows(), 6);
    QCOMPARE(f.grid->cols(), 4);
    f.grid->setCellText(0, 0, QStringLiteral("corner"));
    f.grid->setCellText(0, 2, QStringLiteral("head"));
    f.grid->setCellText(3, 0, QStringLiteral("label"));
    f.grid->setCellText(5, 3, QStringLiteral("last"));
    QCOMPARE(f.grid->cellText(0, 0), QStringLiteral("corner"));
    QCOMPARE(f.grid->horizontalHeaderItem(1)->text(), QStringLiteral("head"));
    QCOMPARE(f.grid->verticalHeaderItem(2)->text(), QStringLiteral("label"));
    QCOMPARE(f.grid->item(4, 2)->text(), QStringLiteral("last"));
    QCOMPARE(f.grid->cellText(6, 1), QString());  // outside: empty, no crash

    f.grid->setColumnWidthTwips(0, 1440);
    f.grid->setColumnWidthTwips(2, 720);
    QCOMPARE(f.grid->columnWidthPixels(0), f.grid->logicalDpiX());
    QCOMPARE(f.grid->columnWidthPixels(2), f.grid->logicalDpiX() / 2);
    f.grid->setColumnAlignment(2, Qt::AlignCenter);
    QCOMPARE(f.grid->cellAlignment(0, 2), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(f.grid->cellAlignment(4, 2), Qt::Alignment(Qt::AlignCenter));
}

// The style caches header pixmaps by palette: a repaint that brings new palettes fills the cache
// a little more each time the grid is shown again. The corner is painted as a header too.
void TstEditGrid::coloredHeadersPaintWithStablePalettes()
{
    HeaderPaletteStyle style;  // outlives the headers that use it
    Form f;
    const QColor head(0x13, 0x3A, 0x95);
    const QColor label(Qt::darkRed);
    for (int c = 1; c < f.grid->cols(); ++c) {
        f.grid->setCellText(0, c, QStringLiteral("H%1").arg(c));
        f.grid->setCellForeColor(0, c, head);
    }
    for (int r = 1; r < f.grid->rows(); ++r) {
        f.grid->setCellText(r, 0, QString::number(r));
        f.grid->setCellForeColor(r, 0, label);
    }
    f.grid->setCellText(0, 0, QStringLiteral("corner"));
    f.grid->setCellForeColor(0, 0, label);
    f.grid->setStyle(&style);  // paints the corner
    f.grid->horizontalHeader()->setStyle(&style);
    f.grid->verticalHeader()->setStyle(&style);

    (void)f.grid->grab();
    const QSet<qint64> first = style.keys;
    QVERIFY(style.colors.contains(head.rgb()));
    QVERIFY(style.colors.contains(label.rgb()));
    for (int i = 0; i < 5; ++i)
        (void)f.grid->grab();
    QCOMPARE(style.keys, first);

    // A colour changed later is painted, still from a palette of its own.
    f.grid->setCellForeColor(0, 1, Qt::darkGreen);
    (void)f.grid->grab();
    QVERIFY(style.colors.contains(QColor(Qt::darkGreen).rgb()));
}

void TstEditGrid::fixedHeaderColoursKeepTheirFace_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("default palette") << false;
    QTest::newRow("dark palette") << true;
}

// A header cell with a text colour of its own is drawn on the light face that colour goes with,
// whatever the palette, unless it has a back colour of its own too; the others on the palette's
// face, which on the default palette is the same. Row labels and the corner as the header row.
void TstEditGrid::fixedHeaderColoursKeepTheirFace()
{
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    if (dark)
        QApplication::setPalette(DarkPalette());
    Form f;
    // A window colour of its own, as the channel window has, which the lines between header cells
    // are drawn from.
    QPalette white = f.window.palette();
    white.setColor(QPalette::Window, Qt::white);
    f.window.setPalette(white);
    const QColor fixed(0x13, 0x3A, 0x95);
    // Room beside the texts, as the windows give them.
    f.grid->setColumnWidthTwips(0, 750);
    f.grid->setColumnAlignment(0, Qt::AlignCenter);
    f.grid->setCellText(0, 0, QStringLiteral("C"));
    f.grid->setCellForeColor(0, 0, fixed);
    for (int i = 1; i <= 3; ++i) {
        f.grid->setCellText(0, i, QStringLiteral("H%1").arg(i));
        f.grid->setCellText(i, 0, QString::number(i));
    }
    f.grid->setCellForeColor(0, 1, fixed);
    f.grid->setCellForeColor(1, 0, fixed);
    const QColor ownBack(0xFF, 0xFF, 0xC0);
    f.grid->setCellForeColor(0, 3, fixed);
    f.grid->setCellBackColor(0, 3, ownBack);
    const QColor themeText = f.grid->palette().color(QPalette::ButtonText);

    const Painted painted(f.grid);
    const struct {
        QRect fixed;
        QRect plain;
    } pairs[] = {
        {HeaderCellRect(f.grid, 0, 0), HeaderCellRect(f.grid, 0, 2)},
        {HeaderCellRect(f.grid, 0, 1), HeaderCellRect(f.grid, 0, 2)},
        {HeaderCellRect(f.grid, 1, 0), HeaderCellRect(f.grid, 2, 0)},
    };
    for (const auto &pair : pairs) {
        QVERIFY(painted.worstContrast(pair.fixed, fixed) >= ReadableContrast);
        QVERIFY(painted.worstContrast(pair.plain, themeText) >= ReadableContrast);
        if (!dark) {  // the whole height, the lines at the top and bottom included
            QCOMPARE(painted.rowBackgrounds(pair.fixed.adjusted(0, -2, 0, 2)),
                     painted.rowBackgrounds(pair.plain.adjusted(0, -2, 0, 2)));
        }
    }
    for (const QColor &back : painted.rowBackgrounds(HeaderCellRect(f.grid, 0, 3)))
        QVERIFY2(back.blue() + 0x20 < qMin(back.red(), back.green()), qPrintable(back.name()));
}

void TstEditGrid::gridKeys()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QList<int> keys;
    QObject::connect(f.grid, &EditGrid::keyPress, f.grid, [&](int &k) { keys << k; });
    QSignalSpy entered(f.grid, &EditGrid::enterCell);
    f.grid->setCurrent(2, 2);
    QCOMPARE(entered.count(), 1);
    f.grid->setFocus();

    QTest::keyClick(f.grid, Qt::Key_T);  // no keyboard search: the cell stays
    QTest::keyClick(f.grid, Qt::Key_Return);
    QTest::keyClick(f.grid, Qt::Key_Escape);
    QTest::keyClick(f.grid, Qt::Key_Backspace);
    QTest::keyClick(f.grid, Qt::Key_Period);
    QCOMPARE(keys, (QList<int>{'t', 13, 27, 8, '.'}));
    QCOMPARE(f.grid->row(), 2);
    QCOMPARE(f.grid->col(), 2);

    QTest::keyClick(f.grid, Qt::Key_Down);  // navigation raises no key, only the cell change
    QCOMPARE(keys.size(), 5);
    QCOMPARE(f.grid->row(), 3);
    QCOMPARE(entered.count(), 2);
}

void TstEditGrid::gridMouse()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QList<QPair<int, int>> ups;
    int clicks = 0;
    QObject::connect(f.grid, &EditGrid::mouseUp, f.grid, [&](int b, int s, const QPoint &) {
        ups.append({b, s});
    });
    QObject::connect(f.grid, &EditGrid::cellClick, f.grid, [&] { ++clicks; });

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->cellRect(3, 2).center());
    QCOMPARE(f.grid->row(), 3);
    QCOMPARE(f.grid->col(), 2);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                      f.grid->cellRect(1, 1).center());
    QCOMPARE(ups, (QList<QPair<int, int>>{{1, 0}, {2, 7}}));
    QCOMPARE(clicks, 1);

    QHeaderView *header = f.grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(clicks, 2);
    QCOMPARE(ups.size(), 2);
    QCOMPARE(f.grid->col(), 2);  // a header click does not select the column
}

void TstEditGrid::validateOnceWhenFocusMoves()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    int validated = 0, focused = 0;
    QObject::connect(f.grid, &EditGrid::editorValidate, f.grid, [&](QWidget *e) {
        ++validated;
        e->hide();  // a commit hides its editor, which moves the focus again
        f.grid->setFocus();
    });
    QObject::connect(f.grid, &EditGrid::editorGotFocus, f.grid, [&] { ++focused; });

    f.open(f.text, 1, 1);
    QCOMPARE(focused, 1);
    f.other->setFocus();
    QCOMPARE(validated, 1);
    QVERIFY(!f.text->isVisible());

    // A click on the grid validates the open editor before the cell changes.
    f.open(f.text, 1, 1);
    int rowAtValidate = 0;
    QObject::connect(f.grid, &EditGrid::editorValidate, f.grid,
                     [&] { rowAtValidate = f.grid->row(); });
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->cellRect(4, 3).center());
    QCOMPARE(validated, 2);
    QCOMPARE(rowAtValidate, 1);
    QCOMPARE(f.grid->row(), 4);

    // Hiding an editor by code raises nothing.
    f.open(f.text, 2, 1);
    f.text->hide();
    QCOMPARE(validated, 2);
}

void TstEditGrid::popupKeepsEditOtherWindowCommits()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    int validated = 0, focused = 0;
    QObject::connect(f.grid, &EditGrid::editorValidate, f.grid, [&] { ++validated; });
    QObject::connect(f.grid, &EditGrid::editorGotFocus, f.grid, [&] { ++focused; });

    // The list's own popup keeps the edit open.
    f.open(f.list, 2, 2);
    QCOMPARE(focused, 1);
    f.list->showPopup();
    QTRY_VERIFY(f.list->view()->isVisible());
    f.list->hidePopup();
    QTRY_VERIFY(!f.list->view()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.list));
    QCOMPARE(validated, 0);
    QCOMPARE(focused, 1);

    // A control of another window taking the focus commits the edit, once.
    QWidget elsewhere;
    auto *box = new QLineEdit(&elsewhere);
    elsewhere.resize(100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    box->setFocus();
    QTRY_COMPARE(validated, 1);
    QVERIFY(f.list->isHidden());
    QCOMPARE(f.grid->shownEditor(), nullptr);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(validated, 1);
    QVERIFY(f.list->isHidden());
}

// A commit that tells the user something while its editor still shows: the box takes the focus
// from the editor, which would commit the same edit again inside the first commit.
void TstEditGrid::commitShowingABoxRunsOnce()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    int validated = 0;
    QObject::connect(f.grid, &EditGrid::editorValidate, f.grid, [&](QWidget *e) {
        ++validated;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Grid"), QStringLiteral("Checked"),
                        QMessageBox::Ok, &f.window);
        box.exec();
        f.grid->setCellText(f.grid->editRow(), f.grid->editCol(),
                            static_cast<QLineEdit *>(e)->text());
        e->hide();
    });
    // Each box is closed once it has taken the focus (its window counts as active with its
    // parent's before that), or after a while without it, which fails the test.
    int boxes = 0;
    bool boxesActive = true;
    QElapsedTimer shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!shown.isValid())
            shown.start();
        const bool active = QApplication::activeWindow() == box;
        if (active || shown.elapsed() > 10000) {
            ++boxes;
            boxesActive = boxesActive && active;
            shown.invalidate();
            box->accept();
        }
    });
    closer.start(10);

    f.open(f.text, 2, 2);
    QTest::keyClicks(f.text, QStringLiteral("ab"));
    QTest::keyClick(f.text, Qt::Key_Tab);
    QCOMPARE(validated, 1);
    QCOMPARE(boxes, 1);
    QVERIFY(boxesActive);
    QCOMPARE(f.grid->cellText(2, 2), QStringLiteral("ab"));
    QCOMPARE(f.grid->shownEditor(), nullptr);
    QCOMPARE(f.window.focusWidget(), static_cast<QWidget *>(f.grid));
}

void TstEditGrid::editorKeysDroppedOrReplaced()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    int seen = 0;
    QObject::connect(f.grid, &EditGrid::editorKeyPress, f.grid, [&](QWidget *, int &k) {
        ++seen;
        if (k == ',')
            k = '.';
        else if (k == 'x')
            k = 0;
    });
    f.open(f.text, 1, 1);
    QTest::keyClicks(f.text, QStringLiteral("1,x2"));
    QCOMPARE(f.text->text(), QStringLiteral("1.2"));
    QCOMPARE(seen, 4);  // the replacement reaches the text without passing the handler again
    // Keys the editor leaves unused do not reach the grid.
    QTest::keyClick(f.text, Qt::Key_Down);
    QCOMPARE(f.grid->row(), 1);
}

void TstEditGrid::listTakesTheRowMovedTo_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("moves");  // keys in the open list
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("expected");
    for (const char *close : {"Enter", "Tab", "F4", "Alt+Up", "Alt+Down"}) {
        for (const char *way : {"program", "F4", "Alt+Down", "arrow"}) {
            QTest::addRow("typed, %s, not moved, %s", way, close)
                << true << way << "" << close << "tw";
            QTest::addRow("typed, %s, moved, %s", way, close)
                << true << way << "v" << close << "three";
            QTest::addRow("typed, %s, moved and back, %s", way, close)
                << true << way << "v^" << close << "two";
            QTest::addRow("typed, %s, moved then typed, %s", way, close)
                << true << way << "vo" << close << "two";
        }
        for (const char *way : {"Space", "F4", "Alt+Down", "arrow"}) {
            QTest::addRow("choice, %s, not moved, %s", way, close)
                << false << way << "" << close << "two";
            QTest::addRow("choice, %s, moved, %s", way, close)
                << false << way << "v" << close << "three";
            QTest::addRow("choice, %s, moved and back, %s", way, close)
                << false << way << "v^" << close << "two";
        }
    }
}

// The list opens on "two" after an earlier popup of the other list was left on "two"'s row, and
// one of its own was moved in and left; "v" and "^" move in the open list, a letter types into
// its text. The text typed before the popup opened ("tw") stays unless the user moved to a row
// last.
void TstEditGrid::listTakesTheRowMovedTo()
{
    QFETCH(bool, editable);
    QFETCH(QString, way);
    QFETCH(QString, moves);
    QFETCH(QString, close);
    QFETCH(QString, expected);
    Form f;
    auto *typed = new QComboBox;
    typed->setEditable(true);
    typed->setCompleter(nullptr);
    typed->setInsertPolicy(QComboBox::NoInsert);
    typed->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    f.grid->addEditor(typed);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QObject::connect(f.grid, &EditGrid::editorKeyPress, f.grid, [&](QWidget *e, int &k) {
        if (e == typed && k == 'w')
            f.grid->dropDown(typed);
        if (k == 13) {
            k = 0;
            f.grid->commitEdit();
        }
    });
    QObject::connect(f.grid, &EditGrid::editorValidate, f.grid, [&](QWidget *e) {
        f.grid->setCellText(f.grid->editRow(), f.grid->editCol(),
                            static_cast<QComboBox *>(e)->currentText());
        e->hide();
    });

    // An earlier popup of the other list, opened by the program on row 1.
    QComboBox *other = editable ? f.list : typed;
    QComboBox *list = editable ? typed : f.list;
    f.open(other, 3, 3);
    other->setCurrentIndex(1);
    f.grid->dropDown(other);
    QVERIFY(ListWays::WaitShown(other));
    Drive::Press(Qt::Key_Escape);
    f.grid->commitEdit();

    f.open(list, 2, 2);
    // An earlier showing of the same list, moved in and left by Esc.
    list->setCurrentIndex(0);
    f.grid->dropDown(list);
    QVERIFY(ListWays::WaitShown(list));
    Drive::Press(Qt::Key_Down);
    Drive::Press(Qt::Key_Escape);
    QVERIFY(!list->view()->isVisible());
    list->setCurrentIndex(1);
    if (editable) {
        list->lineEdit()->selectAll();
        Drive::Type(way == "program" ? QStringLiteral("tw") : QStringLiteral("t"));
        if (way != "program") {
            QVERIFY(!list->view()->isVisible());
            ListWays::Open(list, way);
            Drive::Type(QStringLiteral("w"));  // typed into the open list, which stays open
        }
    } else {
        ListWays::Open(list, way);
    }
    QVERIFY(ListWays::WaitShown(list));
    QCOMPARE(list->view()->currentIndex().row(), 1);
    for (const QChar c : moves) {
        if (c == u'v')
            Drive::Press(Qt::Key_Down);
        else if (c == u'^')
            Drive::Press(Qt::Key_Up);
        else
            Drive::Type(QString(c));
    }
    const bool ends = close == "Enter" || close == "Tab";
    if (close == "Enter")
        Drive::Press(Qt::Key_Return);
    else if (close == "Tab")
        Drive::Press(Qt::Key_Tab);
    else if (close == "F4")
        Drive::Press(Qt::Key_F4);
    else
        Drive::Press(close == "Alt+Up" ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    QVERIFY(!list->view()->isVisible());
    if (!ends) {
        QCOMPARE(list->currentText(), expected);  // closed, the edit still open
        f.grid->commitEdit();
    }
    QCOMPARE(f.grid->shownEditor(), nullptr);
    QCOMPARE(f.grid->cellText(2, 2), expected);
}

void TstEditGrid::nothingReachesAnOwnerBeingDestroyed_data()
{
    QTest::addColumn<bool>("derived");
    QTest::newRow("owner") << false;
    QTest::newRow("owner's subclass") << true;
}

// An owner destroyed while it shows and an editor has the focus: hiding it moves the focus out
// of the editor after the owner's own destructor has run.
void TstEditGrid::nothingReachesAnOwnerBeingDestroyed()
{
    QFETCH(bool, derived);
    OwnerCalls calls;
    auto *owner = derived ? new DerivedGridOwner(calls) : new GridOwner(calls);
    owner->show();
    QVERIFY(QTest::qWaitForWindowActive(owner));
    int validated = 0;
    QObject::connect(owner->grid, &EditGrid::editorValidate, owner->grid, [&] { ++validated; });

    // While the owner lives, its rule and its handlers are reached as usual.
    owner->openEditor();
    QTest::keyClicks(owner->text, QStringLiteral("ab"));
    QCOMPARE(owner->text->text(), QStringLiteral("AB"));
    owner->other->setFocus();
    QCOMPARE(validated, 1);
    owner->openEditor();
    QTest::keyClicks(owner->text, QStringLiteral("c"));
    QVERIFY(calls.calls > 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(owner->text));

    delete owner;
    QVERIFY(calls.destroyed);
    QCOMPARE(calls.late, 0);
}

// A box that has the focus as it is destroyed gets its last focus events from its QWidget part,
// after its QLineEdit part is gone: its rule must not treat it as a line edit any more.
void TstEditGrid::ruleLeavesABoxBeingDestroyedAlone()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(new QLineEdit);
    int filtered = 0;
    box->setValidator(new TextRule(
        [&](const QString &t) {
            ++filtered;
            return t;
        },
        box));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab"));
    QVERIFY(filtered > 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));

    const int before = filtered;
    delete box;
    QCOMPARE(filtered, before);
}

namespace {

QString DigitsOnly(const QString &t)
{
    QString digits;
    for (const QChar c : t) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

// Brings `text` into the box the named way, at its caret (a drop: at the end of its text).
void Arrive(QLineEdit *box, const QString &way, const QString &text)
{
    if (way == "code")
        box->insert(text);  // by code, past every way the rule watches
    else
        Drive::Arrive(box, way, text, QPoint(box->width() - 2, box->height() / 2));
}

}  // namespace

void TstEditGrid::ruleLimitHoldsEveryWayIn_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"ctrl+v", "shift+insert", "menu", "drop", "input method", "code"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// Digits only, at most five by the rule: the box itself has no shorter limit, so a longer text
// put in as it is stays whole, and only what arrives is held to the room that is left.
void TstEditGrid::ruleLimitHoldsEveryWayIn()
{
    QFETCH(QString, way);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    layout->addWidget(box);
    auto *rule = new TextRule(DigitsOnly, box);
    rule->setLengthLimit(5);
    box->setValidator(rule);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();

    // Refused characters take no room: the first admitted ones fill it, after what stays.
    TextRule::SetTextAsIs(box, QStringLiteral("12"));
    box->end(false);
    Arrive(box, way, QStringLiteral("a3b4c5d6e7"));
    QCOMPARE(box->text(), QStringLiteral("12345"));

    // A longer text put in as it is stays whole; nothing more gets in.
    TextRule::SetTextAsIs(box, QStringLiteral("1234567"));
    QCOMPARE(box->text(), QStringLiteral("1234567"));
    box->end(false);
    Arrive(box, way, QStringLiteral("89"));
    QCOMPARE(box->text(), QStringLiteral("1234567"));
    // Deleting from it still works, and typing's room comes back only below the limit.
    box->setSelection(1, 4);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("167"));
    box->end(false);
    Arrive(box, way, QStringLiteral("8899"));
    QCOMPARE(box->text(), QStringLiteral("16788"));
}

void TstEditGrid::refusedInputChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("start");  // the selection over "12345"
    QTest::addColumn<int>("length");
    for (const char *way : {"key", "ctrl+v", "shift+insert", "menu", "drop", "input method"}) {
        QTest::addRow("%s over all", way) << QString::fromLatin1(way) << 0 << 5;
        QTest::addRow("%s over part", way) << QString::fromLatin1(way) << 1 << 2;
        QTest::addRow("%s over none", way) << QString::fromLatin1(way) << 3 << 0;
    }
}

// Digits only: a key, a paste, a drop or a composed text that brings none leaves the text and the
// selection as they were, as typing its characters one by one would.
void TstEditGrid::refusedInputChangesNothing()
{
    QFETCH(QString, way);
    QFETCH(int, start);
    QFETCH(int, length);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    layout->addWidget(box);
    box->setValidator(new TextRule(DigitsOnly, box));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText(QStringLiteral("12345"));
    const auto select = [&] {
        if (length > 0)
            box->setSelection(start, length);
        else
            box->setCursorPosition(start);
    };
    const auto unchanged = [&] {
        QCOMPARE(box->text(), QStringLiteral("12345"));
        if (way == "drop")
            return;  // the drag over the box has moved its caret to the drop point
        QCOMPARE(box->selectionStart(), length > 0 ? start : -1);
        QCOMPARE(int(box->selectedText().size()), length);
        if (length == 0)
            QCOMPARE(box->cursorPosition(), start);
    };
    for (const QString &refused :
         {QStringLiteral("a"), QStringLiteral("x-y"), QString::fromUtf8("\u4e2d")}) {
        select();
        if (way == "key") {
            for (const QChar c : refused)
                QTest::keyClick(box, c.toLatin1() ? c.toLatin1() : 'q');
        } else {
            Drive::Arrive(box, way, refused, QPoint(box->width() - 2, box->height() / 2));
        }
        unchanged();
    }
    // What brings an admitted character still goes in the usual way.
    select();
    if (way == "key")
        QTest::keyClick(box, '9');
    else
        Drive::Arrive(box, way, QStringLiteral("a9"), QPoint(box->width() - 2, box->height() / 2));
    QVERIFY(box->text().contains(u'9'));
}

QTEST_MAIN(TstEditGrid)
#include "tst_edit_grid.moc"
