/*
 * Builds the side tree: the first Nodes entry becomes the top-level item and every later entry
 * becomes its child, each tagged with its key under Qt::UserRole. Texts come from the program's
 * text table by id or from fixed strings, and the root always shows the product name. RefreshFace
 * reapplies the texts and refits the minimum width. A left-button release on the viewport becomes
 * a queued Tree0_Click carrying the selected node's 1-based index, which is its position in nodes_
 * plus one and matches the Node enum.
 */
#include "frmTreeView.h"

#include "ProductName.h"
#include "Program.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

struct NodeDef {
    const char *key;
    // Only the root entry has neither an id nor a fixed text; RefreshFace gives it the product
    // name instead.
    int textId;         // 0: a fixed text
    const char *fixed;
};

// The order must match the Node enum: entry i is node i + 1. There is no Item7 entry, so Item8 is
// the eighth node.
const NodeDef Nodes[] = {
    {"Root", 0, nullptr},  // the product name
    {"Item1", 1602, nullptr},
    {"Item2", 1528, nullptr},
    {"Item3", 0, "DTMF"},
    {"Item4", 0, "2Tone"},
    {"Item5", 0, "5Tone"},
    {"Item6", 1529, nullptr},
    {"Item8", 1531, nullptr},
};

// The picture list: node (2) with its selected picture (1), and the root's picture (5).
QIcon NodeIcon()
{
    QStyle *style = QApplication::style();
    QIcon icon = style->standardIcon(QStyle::SP_FileDialogDetailedView);
    // This 16-pixel pixmap is drawn while the item is selected; otherwise the detailed-view icon
    // is used.
    icon.addPixmap(style->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16), QIcon::Selected);
    return icon;
}

}  // namespace

frmTreeView::frmTreeView(const Program &program, QWidget *parent)
    : QWidget(parent), program_(program), tree_(new QTreeWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);  // the tree always fills the window
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events arrive at the viewport, not at the tree widget itself, so that is where the
    // filter listens.
    tree_->viewport()->installEventFilter(this);
    Form_Load();
}

void frmTreeView::Form_Load()
{
    const QIcon nodeIcon = NodeIcon();
    for (const NodeDef &def : Nodes) {
        // The first item created is top-level and each later one hangs under it, so the tree has
        // two levels.
        QTreeWidgetItem *item = nodes_.isEmpty() ? new QTreeWidgetItem(tree_)
                                                 : new QTreeWidgetItem(nodes_.first());
        item->setData(0, Qt::UserRole, QString::fromLatin1(def.key));
        item->setIcon(0, nodes_.isEmpty() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)
                                          : nodeIcon);
        nodes_ << item;
    }
    // Runs after all items exist, because it pairs each item with the Nodes entry at the same
    // position and measures their texts.
    RefreshFace();
    nodes_.first()->setExpanded(true);
    // Item1 - 1 is 1, the first child under the root.
    tree_->setCurrentItem(nodes_.at(Item1 - 1));
}

// The tree is never narrower than its widest node, expanded or not, so that no node's text is
// cut short; the dock it sits in keeps to that.
void frmTreeView::FitWidth()
{
    QStyleOptionViewItem option;
    option.initFrom(tree_);
    option.font = tree_->font();
    option.fontMetrics = tree_->fontMetrics();
    const int icon = tree_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree_);
    // Falls back to the style's small icon size when the tree has no valid icon size set.
    option.decorationSize = tree_->iconSize().isValid() ? tree_->iconSize() : QSize(icon, icon);
    const QAbstractItemModel *model = tree_->model();
    int width = 0;
    const std::function<void(const QModelIndex &, int)> measure = [&](const QModelIndex &parent, int depth) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            // For example, with an indentation of 20 and a decorated root, a top-level item is
            // offset by 20 and a child by 40, before its own size hint.
            const int indent = tree_->indentation() * (depth + (tree_->rootIsDecorated() ? 1 : 0));
            width = qMax(width, indent + tree_->itemDelegateForIndex(index)->sizeHint(option, index).width());
            // Recurses into every child whether it is expanded or not, so collapsing never lets
            // the width shrink below a hidden node.
            measure(index, depth + 1);
        }
    };
    measure(QModelIndex(), 0);
    // Adds the frame width once for each side.
    tree_->setMinimumWidth(width + 2 * tree_->frameWidth());
}

void frmTreeView::RefreshFace()
{
    for (int i = 0; i < nodes_.size(); ++i) {
        const NodeDef &def = Nodes[i];
        // Position 0 is always the product name, whatever its Nodes entry holds.
        QString text = i == 0 ? ProductName
            : def.textId ? program_.text(def.textId)
                         : QString::fromLatin1(def.fixed);
        nodes_.at(i)->setText(0, text);
    }
    FitWidth();
}

void frmTreeView::SelectChannelNode()
{
    nodes_.first()->setExpanded(true);
    tree_->setCurrentItem(nodes_.at(Item1 - 1));
}

QTreeWidgetItem *frmTreeView::NodeByKey(const QString &key) const
{
    for (QTreeWidgetItem *item : nodes_) {
        if (item->data(0, Qt::UserRole).toString() == key)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem *frmTreeView::NodeByIndex(int index) const
{
    // A 1-based index; 0 or anything past the last node gives null.
    return index >= 1 && index <= nodes_.size() ? nodes_.at(index - 1) : nullptr;
}

int frmTreeView::SelectedIndex() const
{
    // With no current item indexOf gives -1, so this returns 0, which the click filter ignores.
    return int(nodes_.indexOf(tree_->currentItem())) + 1;
}

bool frmTreeView::eventFilter(QObject *watched, QEvent *event)
{
    // A click is a mouse release anywhere in the tree, after the press has moved the selection.
    // Keyboard moves raise nothing.
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int index = SelectedIndex();
            // The index is read at release time, after the press has already moved the selection.
            // The signal is queued, so its receivers run only after the tree has finished handling
            // the event.
            if (index >= 1)
                QMetaObject::invokeMethod(this, [this, index] { emit Tree0_Click(index); },
                                          Qt::QueuedConnection);
        }
    }
    // The event is still passed on to the base class, so the tree handles the release normally.
    return QWidget::eventFilter(watched, event);
}
