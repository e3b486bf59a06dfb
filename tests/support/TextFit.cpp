/*
 * Finds the texts in a window's visible widgets that do not have the width to show in full. Walker
 * goes down the widget tree, and inspect hands each widget to a check for its kind (label, button,
 * group box, tabs, header, item view, list box, menu bar, text box, line box). Each check works
 * out the pixels its text needs and the rectangle the style gives it. check then compares the two
 * and also tests whether enclosing widgets hide part of that rectangle, adding a CutText for each
 * shortfall. Inspecting a list box opens and then closes its popup, so the walk changes what is on
 * screen while it runs.
 */
#include "TextFit.h"

#include "EditGrid.h"
#include "TextRule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>
#include <QValidator>

#include <cmath>
#include <functional>

namespace {

// The widest of the newline-separated lines; an empty text measures 0.
int LinesWidth(const QFontMetrics &fm, const QString &text)
{
    int width = 0;
    for (const QString &line : text.split(u'\n'))
        width = qMax(width, fm.horizontalAdvance(line));
    return width;
}

// The width of a text that marks its shortcut key with "&", as buttons, tabs and menus draw it.
int MnemonicWidth(const QFontMetrics &fm, const QString &text)
{
    return fm.size(Qt::TextShowMnemonic, text).width();
}

// Holds the window the walk started from, which bounds paths and clipping, and gathers the cuts
// found.
class Walker {
public:
    explicit Walker(QWidget *window) : window_(window) {}

    // A hidden widget is skipped along with all its children, and child windows are left out
    // because they are not part of this window's layout.
    void walk(QWidget *w)
    {
        if (!w->isVisible())
            return;
        inspect(w);
        for (QObject *child : w->children()) {
            auto *c = qobject_cast<QWidget *>(child);
            if (c && !c->isWindow())
                walk(c);
        }
    }

    QList<CutText> cuts;

private:
    // Builds a path such as "QDialog > QGroupBox#port > QLabel", leaving out object names that
    // begin with "qt_", and stops at the window.
    QString path(const QWidget *w) const
    {
        QStringList parts;
        for (const QWidget *p = w; p; p = p->parentWidget()) {
            QString part = QString::fromLatin1(p->metaObject()->className());
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                part += u'#' + p->objectName();
            parts.prepend(part);
            if (p == window_ || p->isWindow())
                break;
        }
        return parts.join(QLatin1String(" > "));
    }

    // The columns of `w` (its own coordinates) that the widgets it sits in leave in sight. Inside
    // a scrolling area the content may lie beyond the viewport: the area scrolls it into sight.
    std::pair<int, int> visibleSpan(QWidget *w) const
    {
        // Moves the widget's rectangle up through each parent and intersects it with that parent's
        // rectangle. Example: a label 200 wide at x=50 in a parent 150 wide keeps columns 50..149
        // of the parent, which is {0, 100} in the label's own coordinates. The climb stops at the
        // viewport of a scroll area other than an item view, so content that scrolls counts as
        // visible; an item view's viewport still clips its cells.
        QRect r = w->rect();
        QWidget *c = w;
        while (c != window_ && !c->isWindow() && c->parentWidget()) {
            QWidget *p = c->parentWidget();
            auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            if (area && area->viewport() == p && !qobject_cast<QAbstractItemView *>(area))
                break;
            r = r.translated(c->pos()) & p->rect();
            c = p;
        }
        if (r.isEmpty())
            return {0, 0};
        const QPoint offset = w->mapTo(c, QPoint(0, 0));
        return {r.left() - offset.x(), r.right() + 1 - offset.x()};
    }

    // A text of width `needed`, drawn with `alignment` inside `room` (coordinates of `w`).
    void check(QWidget *w, const QString &what, const QString &text, int needed, const QRect &room,
               Qt::Alignment alignment, bool clipped = true)
    {
        // Blank texts are never reported.
        if (text.trimmed().isEmpty())
            return;
        const QString where = what.isEmpty() ? path(w) : path(w) + QLatin1String(" > ") + what;
        // A text wider than its room is a cut wherever it is placed, and the room reported is the
        // full width.
        if (needed > room.width()) {
            cuts << CutText{where, text, needed, room.width()};
            return;
        }
        // Callers pass clipped=false where only width matters (headers, table cells), so the
        // visibility test is skipped.
        if (!clipped)
            return;
        // The alignment is mirrored for right-to-left layouts before the text's left edge is
        // placed. Example: room from x=10, 100 wide, text 60 wide and centred, gives left = 10 +
        // 20 = 30.
        const Qt::Alignment h = QStyle::visualAlignment(w->layoutDirection(), alignment)
            & Qt::AlignHorizontal_Mask;
        int left = room.left();
        if (h & Qt::AlignRight)
            left = room.right() + 1 - needed;
        else if (h & Qt::AlignHCenter)
            left = room.left() + (room.width() - needed) / 2;
        const auto [from, to] = visibleSpan(w);
        // A text that fits its room but lies partly outside the visible span is reported with the
        // visible part as its room: left 30, needed 60 and span {0, 80} give a room of 50.
        if (left < from || left + needed > to)
            cuts << CutText{where, text, needed, qMax(0, qMin(to, left + needed) - qMax(from, left))};
    }

    void inspect(QWidget *w)
    {
        // Order matters: QHeaderView is itself a QAbstractItemView, so it has to be tested before
        // the general view branch.
        if (auto *label = qobject_cast<QLabel *>(w))
            inspectLabel(label);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            inspectButton(button);
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            inspectGroupBox(box);
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            inspectTabs(tabs);
        else if (auto *header = qobject_cast<QHeaderView *>(w))
            inspectHeader(header);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            inspectView(view);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            inspectCombo(combo);
        else if (auto *bar = qobject_cast<QMenuBar *>(w))
            inspectMenuBar(bar);
        else if (auto *edit = qobject_cast<QTextEdit *>(w))
            inspectTextBox(edit);
        else if (auto *line = qobject_cast<QLineEdit *>(w))
            inspectLineEdit(line);
    }

    void inspectLabel(QLabel *label)
    {
        // Labels showing a pixmap or movie have no text to measure.
        if (!label->pixmap().isNull() || label->movie())
            return;
        QString text = label->text();
        // Rich text goes through a QTextDocument so that tags are not measured as text.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        const QFontMetrics fm = label->fontMetrics();
        int needed = 0;
        if (label->wordWrap()) {
            // A wrapping label only cuts a word longer than the label.
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                needed = qMax(needed, fm.horizontalAdvance(word));
        } else {
            // A label with a buddy marks its shortcut with "&", so it is measured the way
            // mnemonics are drawn.
            needed = label->buddy() ? MnemonicWidth(fm, text) : LinesWidth(fm, text);
        }
        const int m = label->margin();
        // The margin shrinks the room on all four sides.
        QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        const Qt::Alignment alignment = label->alignment();
        int indent = label->indent();
        // A negative indent on a framed label becomes half the width of "x"; the indent takes room
        // only from the side the text is aligned to.
        if (indent < 0 && label->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2;
        if (indent > 0) {
            if (alignment & Qt::AlignLeft)
                room.setLeft(room.left() + indent);
            else if (alignment & Qt::AlignRight)
                room.setRight(room.right() - indent);
        }
        check(label, QString(), text, needed, room, alignment);
    }

    void inspectButton(QAbstractButton *button)
    {
        const QString text = button->text();
        if (text.isEmpty())
            return;
        const QFontMetrics fm = button->fontMetrics();
        // A tool button is judged by its size hint against its whole rectangle, not by the style's
        // contents area.
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            check(tool, QString(), text, tool->sizeHint().width(), tool->rect(), Qt::AlignLeft);
            return;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // An icon adds its width plus a 4-pixel gap to the text's width.
        int needed = MnemonicWidth(fm, text);
        if (!option.icon.isNull())
            needed += option.iconSize.width() + 4;
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        Qt::Alignment alignment = Qt::AlignHCenter;
        if (qobject_cast<QCheckBox *>(button)) {
            contents = QStyle::SE_CheckBoxContents;
            alignment = Qt::AlignLeft;
        } else if (qobject_cast<QRadioButton *>(button)) {
            contents = QStyle::SE_RadioButtonContents;
            alignment = Qt::AlignLeft;
        } else if (auto *push = qobject_cast<QPushButton *>(button)) {
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            // A push button with a menu also needs room for the menu indicator.
            if (push->menu())
                needed += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        }
        // The room is the style's contents rectangle for that kind of button, built from the same
        // features the button draws with.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        check(button, QString(), text, needed, room, alignment);
    }

    void inspectGroupBox(QGroupBox *box)
    {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = Qt::Alignment(box->alignment());
        // The option is filled in as the group box fills it, so the style places the label where
        // it would be drawn.
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (box->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                   QStyle::SC_GroupBoxLabel, box);
        const int needed = MnemonicWidth(box->fontMetrics(), box->title());
        // The label's rectangle is as wide as the title; the box's own width is what clips it.
        label &= box->rect();
        check(box, QStringLiteral("title"), box->title(), needed, label, Qt::AlignLeft);
    }

    void inspectTabs(QTabBar *tabs)
    {
        // Every tab's text gets the style's horizontal tab padding added before it is compared
        // with the tab's rectangle.
        const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            int needed = MnemonicWidth(tabs->fontMetrics(), tabs->tabText(i)) + space;
            if (!tabs->tabIcon(i).isNull())
                needed += tabs->iconSize().width() + 4;
            check(tabs, QStringLiteral("tab %1").arg(i), tabs->tabText(i), needed, tabs->tabRect(i),
                  Qt::AlignHCenter);
        }
    }

    void inspectHeader(QHeaderView *header)
    {
        const QAbstractItemModel *model = header->model();
        if (!model)
            return;
        // The header margin is taken off both ends of each section.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const bool across = header->orientation() == Qt::Horizontal;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                continue;
            const QString text = model->headerData(i, header->orientation()).toString();
            const QVariant font = model->headerData(i, header->orientation(), Qt::FontRole);
            const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : header->font());
            // A horizontal header gives each section its own width; a vertical one gives every
            // section the header's width. The height of 1 matters nowhere, since only the width is
            // compared.
            const int room = (across ? header->sectionSize(i) : header->width()) - 2 * margin;
            check(header, QStringLiteral("section %1").arg(i), text, LinesWidth(fm, text),
                  QRect(0, 0, room, 1), Qt::AlignLeft, false);
        }
        // The grid paints its top-left cell on the corner over the row labels.
        if (!across)
            return;
        if (auto *grid = qobject_cast<EditGrid *>(header->parentWidget());
            grid && grid->verticalHeader()->isVisible()) {
            QFont font = grid->font();
            // The corner text is measured in the grid's font at the point size of cell 0,0.
            font.setPointSizeF(grid->cellFontSize(0, 0));
            const QString text = grid->cellText(0, 0);
            check(grid, QStringLiteral("corner"), text, LinesWidth(QFontMetrics(font), text),
                  QRect(0, 0, grid->verticalHeader()->width() - 2 * margin, 1), Qt::AlignLeft, false);
        }
    }

    QStyleOptionViewItem itemOption(QAbstractItemView *view) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        // Hover is cleared so that a pointer resting over the view does not change the layout
        // being measured.
        option.state &= ~QStyle::State_MouseOver;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.textElideMode = view->textElideMode();
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.decorationAlignment = Qt::AlignCenter;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.showDecorationSelected =
            view->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, view);
        return option;
    }

    // Whether an entry has the room its text needs in `rect`, and what it needs. Most delegates
    // say what an entry needs whatever room it has. One that draws entries as menu items (a list
    // box's popup) answers with the room it is offered: there the entry is drawn once in its room
    // and once with room to spare, and any difference inside the room is a cut.
    bool itemFits(QAbstractItemView *view, const QModelIndex &index, const QRect &rect, int *needed) const
    {
        // Asks for the size hint with no width and again with 1000 pixels; if the two agree, the
        // hint does not depend on the room and is compared directly.
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
        QStyleOptionViewItem option = itemOption(view);
        option.rect = QRect(0, 0, 0, rect.height());
        const int bare = delegate->sizeHint(option, index).width();
        option.rect.setWidth(1000);
        if (delegate->sizeHint(option, index).width() == bare) {
            *needed = bare;
            return bare <= rect.width();
        }
        const int spare = 1000;
        // Draws the entry unselected and without focus into a transparent image of the given
        // width, so the two drawings differ only where the width changes them.
        const auto draw = [&](int width) {
            QImage image(width, rect.height(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QStyleOptionViewItem o = itemOption(view);
            o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            o.rect = QRect(0, 0, width, rect.height());
            delegate->paint(&painter, o, index);
            return image;
        };
        const QImage inRoom = draw(rect.width());
        const QImage roomy = draw(rect.width() + spare);
        // The text ends at the last column that differs from the entry's left edge.
        *needed = 0;
        // For each row, scans from the right for the last column whose pixel differs from that
        // row's left-edge pixel; the furthest such column over all rows is the text's end.
        for (int y = 0; y < roomy.height(); ++y) {
            for (int x = roomy.width() - 1; x > *needed; --x) {
                if (roomy.pixel(x, y) != roomy.pixel(0, y)) {
                    *needed = x + 1;
                    break;
                }
            }
        }
        // Any pixel of the in-room drawing that differs from the roomy one means the text was
        // drawn differently, for instance elided, and so it does not fit.
        for (int y = 0; y < inRoom.height(); ++y) {
            for (int x = 0; x < inRoom.width(); ++x) {
                if (inRoom.pixel(x, y) != roomy.pixel(x, y))
                    return false;
            }
        }
        return true;
    }

    void inspectItem(QAbstractItemView *view, const QModelIndex &index, const QString &what,
                     bool clipped)
    {
        const QString text = index.data().toString();
        if (text.isEmpty())
            return;
        const QRect rect = view->visualRect(index);
        int needed = 0;
        if (!itemFits(view, index, rect, &needed))
            needed = qMax(needed, rect.width() + 1);
        check(view->viewport(), what, text, needed, rect, Qt::AlignLeft, clipped);
    }

    void inspectView(QAbstractItemView *view)
    {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        // Table cells are compared width for width only; scrolling can bring any cell into sight.
        if (auto *table = qobject_cast<QTableView *>(view)) {
            // A grid scrolls: each cell against its own column.
            for (int r = 0; r < model->rowCount(); ++r) {
                if (table->isRowHidden(r))
                    continue;
                for (int c = 0; c < model->columnCount(); ++c) {
                    if (!table->isColumnHidden(c))
                        inspectItem(view, model->index(r, c), QStringLiteral("cell %1,%2").arg(r).arg(c),
                                    false);
                }
            }
            return;
        }
        auto *tree = qobject_cast<QTreeView *>(view);
        auto *list = qobject_cast<QListView *>(view);
        // The recursive lambda sits in a std::function so it can call itself; it goes only into
        // tree rows that are expanded.
        const std::function<void(const QModelIndex &)> rows = [&](const QModelIndex &parent) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                if ((tree && tree->isRowHidden(r, parent)) || (list && list->isRowHidden(r)))
                    continue;
                // A list shows one column, its model column; a tree shows every column that is not
                // hidden.
                const int columns = tree ? model->columnCount(parent) : 1;
                for (int c = 0; c < columns; ++c) {
                    if (tree && tree->isColumnHidden(c))
                        continue;
                    const QModelIndex index =
                        model->index(r, list ? list->modelColumn() : c, parent);
                    inspectItem(view, index, QStringLiteral("entry %1").arg(r), true);
                }
                const QModelIndex first = model->index(r, 0, parent);
                if (tree && tree->isExpanded(first))
                    rows(first);
            }
        };
        rows(view->rootIndex());
    }

    void inspectCombo(QComboBox *combo)
    {
        if (combo->count() == 0)
            return;
        // A closed, non-editable box must fit every entry, since any of them may be chosen; each
        // is measured against the edit field less one pixel on each side.
        if (!combo->isEditable()) {
            // Whichever entry is chosen shows in the closed box.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            option.frame = combo->hasFrame();
            option.subControls = QStyle::SC_All;
            const QRect field = combo->style()
                                    ->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo)
                                    .adjusted(1, 0, -1, 0);
            const QFontMetrics fm = combo->fontMetrics();
            for (int i = 0; i < combo->count(); ++i) {
                int needed = fm.horizontalAdvance(combo->itemText(i));
                if (!combo->itemIcon(i).isNull())
                    needed += combo->iconSize().width() + 4;
                check(combo, QStringLiteral("entry %1 in the box").arg(i), combo->itemText(i), needed,
                      field, Qt::AlignLeft);
            }
        }
        // The open list, as the box sizes and places it.
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        if (view->isVisible()) {
            const QAbstractItemModel *model = view->model();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = model->index(r, combo->modelColumn(), view->rootIndex());
                QRect rect = view->visualRect(index);
                // Rows scrolled out of the list are as wide as the ones in sight.
                rect.moveTop(0);
                int needed = 0;
                if (!itemFits(view, index, rect, &needed))
                    needed = qMax(needed, rect.width() + 1);
                check(view->viewport(), QStringLiteral("entry %1 in the list").arg(r),
                      index.data().toString(), needed, rect, Qt::AlignLeft);
            }
        } else {
            // A list that did not open is reported as a cut with zero widths, so the test still
            // fails on it.
            cuts << CutText{path(combo), QStringLiteral("(the list did not open)"), 0, 0};
        }
        combo->hidePopup();
    }

    void inspectMenuBar(QMenuBar *bar)
    {
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
                continue;
            // An action with empty geometry is not on the bar itself.
            const QRect rect = bar->actionGeometry(action);
            if (rect.isEmpty())
                continue;  // in the overflow menu
            check(bar, QStringLiteral("menu"), action->text(), MnemonicWidth(bar->fontMetrics(), action->text()),
                  rect, Qt::AlignHCenter);
        }
    }

    // A read-only text box shows its lines as they are: none may wrap or run past the edge.
    void inspectTextBox(QTextEdit *edit)
    {
        if (!edit->isReadOnly())
            return;
        const QTextDocument *document = edit->document();
        // The document margin is taken off both sides of the viewport.
        const int margin = int(document->documentMargin());
        const int room = edit->viewport()->width() - 2 * margin;
        int line = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
            const QString text = block.text();
            if (text.trimmed().isEmpty())
                continue;
            const QTextBlockFormat format = block.blockFormat();
            const QFontMetrics fm(block.charFormat().font());
            const int needed = fm.horizontalAdvance(text) + int(format.leftMargin() + format.rightMargin()
                                                                + format.textIndent());
            // A block laid out on more than one line has wrapped.
            const bool wrapped = block.layout() && block.layout()->lineCount() > 1;
            if (wrapped || needed > room) {
                // A wrapped line is reported with a room below what it needs, so the message shows
                // a shortfall: needed 150 with room 200 gives 149.
                cuts << CutText{path(edit) + QStringLiteral(" > line %1").arg(line), text, needed,
                                wrapped ? qMin(room, needed - 1) : room};
            }
        }
    }

    // The longest text a user can type into `edit`: as many of the widest character its rule
    // takes as its length limit lets in. Empty for a box without a limit (it scrolls) and for a
    // rule that cannot be asked without changing what it remembers of the box.
    static QString LongestTyped(const QLineEdit *edit)
    {
        // A limit of 32767 or more, QLineEdit's default, counts as no limit.
        const int limit = edit->maxLength();
        if (limit >= 32767)
            return {};
        const QValidator *validator = edit->validator();
        const auto *rule = dynamic_cast<const TextRule *>(validator);
        // The only validator accepted is a TextRule, and only its fixup is used.
        if (validator && !rule)
            return {};
        // What the rule makes of a text, as it does of a typed one.
        const auto admit = [rule](QString text) {
            if (rule)
                rule->fixup(text);
            return text;
        };
        const QFontMetricsF fm(edit->font());
        QChar widest;
        qreal width = -1;
        // One byte a character: printable ASCII and the printable Latin-1 characters.
        for (char16_t u = 0x20; u <= 0xFF; ++u) {
            if (u >= 0x7F && u < 0xA0)
                continue;
            // Every character the rule turns the input into is a candidate, since fixup may change
            // or lengthen it.
            for (const QChar c : admit(QString(QChar(u)))) {
                if (fm.horizontalAdvance(c) > width) {
                    width = fm.horizontalAdvance(c);
                    widest = c;
                }
            }
        }
        if (width < 0)
            return {};
        // Repeats the widest character up to the limit, passes the result through the rule, and
        // cuts it back to the limit.
        return admit(QString(limit, widest)).left(limit);
    }

    // A one-line text box is wide enough for the longest text it takes, and for the text it shows.
    void inspectLineEdit(QLineEdit *edit)
    {
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            return;  // an editable list box's field: its entries are checked with the box
        QStyleOptionFrame option;
        option.initFrom(edit);
        // A frameless box has no frame width for the style to subtract.
        option.lineWidth = edit->hasFrame()
            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
            : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        // As the box lays out its line: the style's contents, the text margins, and two pixels
        // either side.
        constexpr int horizontalMargin = 2;
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins())
                                   .adjusted(horizontalMargin, 0, -horizontalMargin, 0);
        const QFontMetricsF fm(edit->font());
        // The shown text is always measured; an editable box also gets the longest text a user
        // could type.
        QStringList texts = {edit->displayText()};
        if (!edit->isReadOnly()) {
            QString longest = LongestTyped(edit);
            // A masked box shows the password character in place of every typed character, so the
            // longest text is measured as that many mask characters.
            if (edit->echoMode() != QLineEdit::Normal && !longest.isEmpty()) {
                const QChar mask(
                    edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit));
                longest.fill(mask);
            }
            texts << longest;
        }
        QString text;
        int needed = 0;
        for (const QString &t : texts) {
            // The line needs one pixel more than its text, for the caret.
            const int width = int(std::ceil(fm.horizontalAdvance(t))) + 1;
            // The widest non-empty text is the one checked; if every text is empty, nothing is
            // checked.
            if (!t.isEmpty() && width > needed) {
                needed = width;
                text = t;
            }
        }
        if (!text.isEmpty())
            check(edit, QString(), text, needed, contents, edit->alignment());
    }

    QWidget *window_;
};

}  // namespace

QList<CutText> FindCutTexts(QWidget *window)
{
    // The walk starts at the window itself, which is also where paths and clipping stop.
    Walker walker(window);
    walker.walk(window);
    return walker.cuts;
}

QString DescribeCuts(const QList<CutText> &cuts)
{
    QStringList lines;
    // Each cut becomes one line, such as: QDialog > QLabel: "Port" needs 40 px, has 30.
    for (const CutText &cut : cuts)
        lines << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                     .arg(cut.where, cut.text)
                     .arg(cut.needed)
                     .arg(cut.room);
    return lines.join(u'\n');
}
