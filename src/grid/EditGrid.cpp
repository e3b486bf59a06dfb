#include "EditGrid.h"

#include "Keys.h"
#include "ListPopup.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <map>
#include <tuple>

namespace {

// A header cell's own text colour was chosen for the light button face of a classic desktop: the
// cell is drawn on that face whatever the palette, so that its text stays readable on a dark one
// too. It is the face of the default palette, on which such a cell looks as any other.
const QColor FixedTextFace(0xEF, 0xEF, 0xEF);
// A list editor draws its text as a button does; on the back colour its window gives it, that is
// a classic window's text rather than the palette's, which may be light.
const QColor FixedBackText(Qt::black);

// The face a style fills a header cell with; the lines around it stay those of the window.
void PaintFace(QPalette &palette)
{
    palette.setColor(QPalette::Button, FixedTextFace);
}

// A header whose sections may carry colours of their own. The view paints such a section with a
// fresh copy of its palette each time, and the style keys the pixmaps it caches by the palette:
// every repaint of the grid would add new ones. Sections of the same colours share one palette.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // A text colour of its own, and no back colour of its own: the face that colour goes with.
        if (model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole).isValid()
            && !model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole).isValid())
            PaintFace(option->palette);
        const QPalette &own = palette();
        if (option->palette.cacheKey() == own.cacheKey())
            return;  // no colour of its own
        if (base_ != own.cacheKey()) {
            palettes_.clear();  // the header's palette changed: so did every section's
            base_ = own.cacheKey();
        }
        const QPalette &p = option->palette;
        const auto key =
            std::make_tuple(p.color(QPalette::ButtonText).rgba(), p.color(QPalette::Button).rgba(),
                            p.color(QPalette::Window).rgba());
        const auto known = palettes_.find(key);
        if (known != palettes_.end()) {
            const QPalette::ColorGroup group = p.currentColorGroup();
            option->palette = known->second;
            option->palette.setCurrentColorGroup(group);
        } else
            palettes_.emplace(key, option->palette);
    }

private:
    mutable qint64 base_ = 0;
    mutable std::map<std::tuple<QRgb, QRgb, QRgb>, QPalette> palettes_;
};

}  // namespace

EditGrid::EditGrid(QWidget *parent) : QTableWidget(parent)
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    // Editing happens in the floating editors only.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
    }
    horizontalHeader()->viewport()->installEventFilter(this);

    corner_ = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);

    // Header texts and fonts may change at any time (a language switch): their columns follow.
    connect(model(), &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Vertical) {
                    // Row labels only widen the label column, which is fitted whole elsewhere.
                    if (!designWidths_.contains(0))
                        return;
                    int width = verticalHeader()->minimumWidth();
                    for (int r = first; r <= last; ++r)
                        width =
                            qMax(width, headerTextNeed(verticalHeaderItem(r), verticalHeader()));
                    verticalHeader()->setFixedWidth(width);
                    return;
                }
                for (int c = first; c <= last; ++c)
                    fitColumn(c + 1);
            });
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        if (!ownerGoingAway_)
            emit enterCell();
    });
    const auto scroll = [this] {
        if (!ownerGoingAway_)
            emit scrolled();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scroll);
}

void EditGrid::setGridSize(int rows, int cols)
{
    setRowCount(qMax(0, rows - 1));
    setColumnCount(qMax(0, cols - 1));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem);
        for (int c = 0; c < columnCount(); ++c) {
            if (!item(r, c))
                setItem(r, c, new QTableWidgetItem);
        }
    }
}

QTableWidgetItem *EditGrid::itemAt(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= cols() || (row == 0 && col == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QString EditGrid::cellText(int row, int col) const
{
    if (row == 0 && col == 0)
        return cornerText_;
    const QTableWidgetItem *it = itemAt(row, col);
    return it ? it->text() : QString();
}

void EditGrid::setCellText(int row, int col, const QString &text)
{
    if (row == 0 && col == 0) {
        cornerText_ = text;
        fitColumn(0);
        if (corner_)
            corner_->update();
    } else if (QTableWidgetItem *it = itemAt(row, col)) {
        if (it->text() != text)
            it->setText(text);
    }
}

QColor EditGrid::cellForeColor(int row, int col) const
{
    if (row == 0 && col == 0)
        return cornerColor_;
    const QTableWidgetItem *it = itemAt(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

void EditGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (row == 0 && col == 0) {
        cornerColor_ = color;
        if (corner_)
            corner_->update();
    } else if (QTableWidgetItem *it = itemAt(row, col)) {
        it->setForeground(color);
    }
}

QColor EditGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = itemAt(row, col);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

void EditGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = itemAt(row, col))
        it->setBackground(color);
}

qreal EditGrid::cellFontSize(int row, int col) const
{
    if (row == 0 && col == 0)
        return cornerFontSize_ > 0 ? cornerFontSize_ : font().pointSizeF();
    const QTableWidgetItem *it = itemAt(row, col);
    if (!it)
        return 0;
    const QVariant f = it->data(Qt::FontRole);
    return f.isValid() ? f.value<QFont>().pointSizeF() : font().pointSizeF();
}

void EditGrid::setCellFontSize(int row, int col, qreal points)
{
    if (row == 0 && col == 0) {
        cornerFontSize_ = points;
        fitColumn(0);
        if (corner_)
            corner_->update();
    } else if (QTableWidgetItem *it = itemAt(row, col)) {
        QFont f = font();
        f.setPointSizeF(points);
        it->setFont(f);
    }
}

Qt::Alignment EditGrid::cellAlignment(int row, int col) const
{
    if (row == 0 && col == 0)
        return cornerAlignment_;
    const QTableWidgetItem *it = itemAt(row, col);
    return it ? Qt::Alignment(it->textAlignment()) : Qt::Alignment();
}

void EditGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    for (int r = 0; r < rows(); ++r) {
        if (r == 0 && col == 0)
            cornerAlignment_ = alignment;
        else if (QTableWidgetItem *it = itemAt(r, col))
            it->setTextAlignment(alignment);
    }
}

int EditGrid::twipsToPixelsX(int twips) const
{
    return TwipsToPixels(twips, logicalDpiX());
}

int EditGrid::twipsToPixelsY(int twips) const
{
    return TwipsToPixels(twips, logicalDpiY());
}

void EditGrid::setColumnWidthTwips(int col, int twips)
{
    designWidths_.insert(col, twipsToPixelsX(twips));
    fitColumn(col);
}

void EditGrid::setColumnTexts(int col, const QStringList &texts)
{
    columnTexts_.insert(col, texts);
    fitColumn(col);
}

int EditGrid::columnWidthPixels(int col) const
{
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

int EditGrid::widthForColumns() const
{
    int width = 2 * frameWidth();
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->width();
    for (int c = 0; c < columnCount(); ++c) {
        if (!isColumnHidden(c))
            width += columnWidth(c);
    }
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return width;
}

// A header text is drawn inside the style's margins on both sides.
int EditGrid::headerTextNeed(const QTableWidgetItem *item, const QHeaderView *header) const
{
    if (!item || item->text().isEmpty())
        return 0;
    const QVariant font = item->data(Qt::FontRole);
    const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
    int width = 0;
    for (const QString &line : item->text().split(u'\n'))
        width = qMax(width, fm.horizontalAdvance(line));
    return width + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// What a cell needs to show a text unshortened, as the cells' delegate measures it, and the
// grid line beside it.
int EditGrid::cellTextNeed(const QString &text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const int width =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
    return width + (showGrid() ? 1 : 0);
}

void EditGrid::fitColumn(int col)
{
    const auto design = designWidths_.constFind(col);
    if (design == designWidths_.constEnd() || col > columnCount())
        return;
    int width = *design;
    for (const QString &text : columnTexts_.value(col))
        width = qMax(width, cellTextNeed(text));
    if (col == 0) {
        QTableWidgetItem corner(cornerText_);
        if (cornerFontSize_ > 0) {
            QFont f = font();
            f.setPointSizeF(cornerFontSize_);
            corner.setFont(f);
        }
        width = qMax(width, headerTextNeed(&corner, horizontalHeader()));
        for (int r = 0; r < rowCount(); ++r)
            width = qMax(width, headerTextNeed(verticalHeaderItem(r), verticalHeader()));
        verticalHeader()->setFixedWidth(width);
    } else {
        width = qMax(width, headerTextNeed(horizontalHeaderItem(col - 1), horizontalHeader()));
        setColumnWidth(col - 1, width);
    }
}

void EditGrid::setHeaderHeightTwips(int twips)
{
    horizontalHeader()->setFixedHeight(twipsToPixelsY(twips));
}

void EditGrid::setCurrent(int row, int col)
{
    if (row >= 1 && col >= 1 && row < rows() && col < cols())
        setCurrentCell(row - 1, col - 1);
}

QRect EditGrid::cellRect(int row, int col) const
{
    return visualRect(model()->index(row - 1, col - 1));
}

void EditGrid::openEdit(QWidget *editor, int row, int col, const QString &oldText)
{
    commitEdit();
    for (const QPointer<QWidget> &e : editors_) {
        if (e && e != editor && !e->isHidden())
            e->hide();  // shown without an edit of its own
    }
    editor_ = editor;
    editRow_ = row;
    editCol_ = col;
    editOldText_ = oldText;
}

QWidget *EditGrid::shownEditor() const
{
    // The editor's own flag: a page or window that hides the grid leaves the edit open.
    return editor_ && !editor_->isHidden() ? editor_.data() : nullptr;
}

bool EditGrid::HoldsWindowFocus(const QWidget *editor)
{
    // The window's own focus widget: it stays while another window is active, and it is already
    // the control that takes the focus when the editor loses it to one of the same window.
    return editor->isAncestorOf(editor->window()->focusWidget());
}

void EditGrid::hideEditor(QWidget *editor, bool heldFocus)
{
    if (editor && !editor->isHidden())
        editor->hide();
    // An editor hidden while its window is inactive stays the window's focus widget, and the
    // window would give the focus to the first control of its chain on its return.
    if (heldFocus && isVisible())
        setFocus();
}

bool EditGrid::commitEdit()
{
    QPointer<QWidget> editor = shownEditor();
    if (!editor || committing_ || ownerGoingAway_)
        return false;
    committing_ = true;
    const bool heldFocus = HoldsWindowFocus(editor);
    emit editorValidate(editor);
    hideEditor(editor, heldFocus);
    committing_ = false;
    return true;
}

bool EditGrid::cancelEdit()
{
    QWidget *editor = shownEditor();
    if (!editor || committing_ || ownerGoingAway_)
        return false;
    hideEditor(editor, HoldsWindowFocus(editor));
    return true;
}

void EditGrid::addEditor(QWidget *editor)
{
    editor->setParent(viewport());
    editor->hide();
    editor->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        new ListPopup(
            combo, [this, combo](QKeyEvent *event) { return openListKey(combo, event); },
            [this](QWidget *) {
                if (ownerGoingAway_)
                    return false;
                commitForPress();
                return true;
            });
    }
    editors_.append(editor);
}

void EditGrid::dropDown(QComboBox *combo)
{
    if (keyEditor_ == combo)
        dropPending_ = true;
    else
        ListPopup::Of(combo)->open();
}

// A key typed into a list editor's open popup, once the popup has done its part: as typed into
// the closed editor. In a list whose text can only be chosen only Enter and Esc are the editor's.
bool EditGrid::openListKey(QComboBox *combo, QKeyEvent *event)
{
    if (ownerGoingAway_)
        return true;
    const int k = Keys::KeyAscii(event);
    // A list whose text can only be chosen keeps the other keys; Esc goes on to the editor's key
    // handler, as it does from the closed list, rather than being spent on closing the popup.
    if (!combo->isEditable() && k != 13 && k != 27)
        return false;
    if (!filterKey(combo, combo, event))
        deliver(combo, combo, event, k);
    return true;
}

// A press on the window beside a list's open popup ends the edit as a press does with the popup
// closed: the grid takes the focus, which commits the edit into its own cell.
void EditGrid::commitForPress()
{
    if (!qobject_cast<QComboBox *>(shownEditor()))
        return;
    setFocus(Qt::MouseFocusReason);
    commitEdit();  // where the focus did not move (a window that is not active)
}

void EditGrid::SetBackColor(QWidget *editor, const QColor &color)
{
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, color);
    if (qobject_cast<QComboBox *>(editor)) {
        p.setColor(QPalette::Button, color);
        p.setColor(QPalette::ButtonText, FixedBackText);
    }
    editor->setPalette(p);
}

void EditGrid::keyPressEvent(QKeyEvent *event)
{
    // A key an editor did not use climbs up to the grid: it is not the grid's.
    if (QApplication::focusWidget() != this) {
        event->ignore();
        return;
    }
    const int k = Keys::KeyAscii(event);
    if (k == 0) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    int keyAscii = k;
    emit keyPress(keyAscii);
    event->accept();
}

void EditGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
    } else {
        event->accept();
    }
}

void EditGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
        | (m & Qt::AltModifier ? 4 : 0);
    const QPoint pos = event->position().toPoint();
    emit mouseUp(button, shift, pos);
    if (button == 1 && viewport()->rect().contains(pos))
        emit cellClick();
}

QWidget *EditGrid::editorOf(QObject *watched) const
{
    for (const QPointer<QWidget> &e : editors_) {
        if (!e)
            continue;
        if (e == watched)
            return e;
    }
    return nullptr;
}

void EditGrid::TabOut()
{
    commitEdit();
    setFocus(Qt::TabFocusReason);
}

bool EditGrid::filterKey(QWidget *editor, QObject *watched, QKeyEvent *event)
{
    if (Keys::IsTabKey(event) && editor == shownEditor()) {
        TabOut();
        return true;
    }
    const int k0 = Keys::KeyAscii(event);
    if (k0 == 0 || Keys::IsReplayedKey(event))
        return false;
    int k = k0;
    keyEditor_ = editor;
    dropPending_ = false;
    emit editorKeyPress(editor, k);
    keyEditor_ = nullptr;
    const bool drop = dropPending_;
    dropPending_ = false;
    if (!editor->isVisible())
        return true;  // the handler closed the editor
    if (k == k0 && !drop)
        return false;
    if (k != 0)
        deliver(editor, watched, event, k);
    if (drop)
        ListPopup::Of(static_cast<QComboBox *>(editor))->open();
    return true;
}

// The key as the handler left it, to the editor's text.
void EditGrid::deliver(QWidget *editor, QObject *watched, const QKeyEvent *event, int keyAscii)
{
    QObject *target = watched;
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
        target = combo->lineEdit();
    Keys::ReplayKey(target, keyAscii, event->modifiers());
}

void EditGrid::paintCorner()
{
    QPainter p(corner_);
    QStyleOptionHeader opt;
    opt.initFrom(corner_);
    opt.state |= QStyle::State_Enabled;
    opt.rect = corner_->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = cornerText_;
    opt.textAlignment = cornerAlignment_;
    // One palette while the grid's and the colour stay: the style caches what it paints by it.
    const QColor color =
        cornerColor_.isValid() ? cornerColor_ : palette().color(QPalette::ButtonText);
    if (cornerBase_ != palette().cacheKey()
        || cornerPalette_.color(QPalette::ButtonText) != color) {
        cornerPalette_ = palette();
        cornerBase_ = cornerPalette_.cacheKey();
        if (cornerColor_.isValid()) {
            cornerPalette_.setColor(QPalette::ButtonText, cornerColor_);
            PaintFace(cornerPalette_);
        }
    }
    opt.palette = cornerPalette_;
    QFont f = font();
    if (cornerFontSize_ > 0)
        f.setPointSizeF(cornerFontSize_);
    p.setFont(f);
    style()->drawControl(QStyle::CE_Header, &opt, &p, corner_);
}

bool EditGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner();
        return true;
    }
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit cellClick();
        return false;
    }
    QWidget *editor = editorOf(watched);
    if (!editor)
        return QTableWidget::eventFilter(watched, event);

    if (ownerGoingAway_) {
        // The owner hides as it is destroyed, which takes the focus from an open editor. The
        // editor's own focus-out would ask its text rule and report the edit finished, and the
        // grid would raise its events: all of them run the owner's code, so none of them runs.
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod: return true;
        default: return QTableWidget::eventFilter(watched, event);
        }
    }

    switch (event->type()) {
    case QEvent::KeyPress: return filterKey(editor, watched, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (!focusedSinceShown_.value(editor)
            || (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)) {
            focusedSinceShown_[editor] = true;
            emit editorGotFocus(editor);
        }
        break;
    }
    case QEvent::FocusOut: {
        if (!editor->isVisible())
            break;
        // A popup opening (the list's own, a context menu, a menu) keeps the edit open.
        if (QApplication::activePopupWidget())
            break;
        // By now the application's focus widget is the control that takes the focus, if any.
        QWidget *next = QApplication::focusWidget();
        if (next && (next == editor || editor->isAncestorOf(next)))
            break;
        if (auto *combo = qobject_cast<QComboBox *>(editor);
            combo && next && combo->view()->window()->isAncestorOf(next))
            break;
        if (editor == shownEditor())
            commitEdit();
        break;
    }
    case QEvent::Show:
    case QEvent::Hide: focusedSinceShown_[editor] = false; break;
    default: break;
    }
    return QTableWidget::eventFilter(watched, event);
}
