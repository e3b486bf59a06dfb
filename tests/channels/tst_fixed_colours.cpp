// The channel window's own text colours stay readable whatever the desktop's palette: under the
// default light one and under a dark one, every text the window gives a colour of its own (the
// header row, the row labels, the cells, the cell editors) stands out from what is painted
// behind it.
#include "EditGrid.h"
#include "frmChannel.h"
#include "ImageState.h"
#include "PaintedColours.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "ToneList.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleFactory>
#include <QtTest>

namespace {

using C = frmChannel;

// The colour a cell editor draws its text in: a list that cannot be typed into shows its text as
// a button does.
QColor EditorTextColour(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && !combo->isEditable())
        return combo->palette().color(QPalette::ButtonText);
    return editor->palette().color(QPalette::Text);
}

}  // namespace

class TstFixedColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void readableOnEitherPalette_data();
    void readableOnEitherPalette();

private:
    QPalette defaultPalette_;
};

void TstFixedColours::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    defaultPalette_ = QApplication::palette();
}

void TstFixedColours::init()
{
    QApplication::setPalette(defaultPalette_);
}

void TstFixedColours::readableOnEitherPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("language");
    QTest::newRow("light, English") << false << int(Language::English);
    QTest::newRow("light, Chinese") << false << int(Language::Chinese);
    QTest::newRow("dark, English") << true << int(Language::English);
    QTest::newRow("dark, Chinese") << true << int(Language::Chinese);
}

void TstFixedColours::readableOnEitherPalette()
{
    QFETCH(bool, dark);
    QFETCH(int, language);
    if (dark)
        QApplication::setPalette(DarkPalette());  // before the window is made, as a desktop does
    Program program;
    ScriptedPrompter prompter;
    program.setPrompter(prompter);
    program.CurrentLanguage = uint8_t(language);
    program.locale = QLocale::c();
    program.ToneList = BuildToneList(program.text(1137), program.locale);
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
    frmChannel w(program);
    w.Form_Load();
    w.show();
    QVERIFY(Drive::Activate(&w));
    // Channels in an odd and an even row, whose texts show on both row colours.
    w.setChannelRx(3, QStringLiteral("446"));
    w.setChannelRx(4, QStringLiteral("446"));
    EditGrid *grid = w.grid();

    // Each unreadable text is named in the log; the test fails once all are.
    int unreadable = 0;
    const auto check = [&](const QString &what, const Painted &painted, const QRect &area,
                           const QColor &text) {
        const double contrast = painted.worstContrast(area, text);
        if (contrast < ReadableContrast) {
            ++unreadable;
            qWarning("%s: %s at %.2f:1", qPrintable(what), qPrintable(text.name()), contrast);
        }
    };

    const Painted shown(grid);
    const int lastRow = grid->rowAt(grid->viewport()->height() - 1);
    QVERIFY(lastRow > 4);
    for (int c = 0; c < grid->cols(); ++c) {
        const QColor text = grid->cellForeColor(0, c);
        QVERIFY2(text.isValid(), qPrintable(QStringLiteral("header %1 has a colour").arg(c)));
        check(QStringLiteral("header %1").arg(c), shown, HeaderCellRect(grid, 0, c), text);
    }
    for (int r = 1; r <= lastRow; ++r) {
        check(QStringLiteral("label %1").arg(r), shown, HeaderCellRect(grid, r, 0),
              grid->cellForeColor(r, 0));
        for (int c = 1; c < grid->cols(); ++c) {
            if (r == grid->row() && c == grid->col())
                continue;  // the current cell shows in the palette's selection colours
            const QColor own = grid->cellForeColor(r, c);
            const QRect cell = grid->cellRect(r, c).translated(grid->viewport()->pos());
            check(QStringLiteral("cell %1, %2").arg(r).arg(c), shown, cell,
                  own.isValid() ? own : grid->palette().color(QPalette::Text));
        }
    }

    // Each editor on the colour of its row.
    const struct {
        int row;
        int col;
        QWidget *editor;
    } editors[] = {
        {4, C::ColRxFreq, w.txtChannel()},
        {3, C::ColStep, w.cboChannel(1)},
        {4, C::ColRxTone, w.cboChannel(0)},
    };
    for (const auto &e : editors) {
        Drive::ClickCell(grid, e.row, e.col);
        QVERIFY(e.editor->isVisible());
        // The opened text is selected, and shows in the palette's selection colours.
        auto *line = qobject_cast<QLineEdit *>(e.editor);
        if (!line)
            line = e.editor->findChild<QLineEdit *>();
        if (line)
            line->deselect();
        check(QStringLiteral("editor of %1, %2").arg(e.row).arg(e.col), Painted(e.editor),
              e.editor->rect(), EditorTextColour(e.editor));
    }

    QCOMPARE(unreadable, 0);
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
}

QTEST_MAIN(TstFixedColours)
#include "tst_fixed_colours.moc"
