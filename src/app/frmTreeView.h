#pragma once
// The navigation tree docked at the side of the main window: the product and seven nodes, one for
// the channel window and one for each of six dialogs.
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
struct Program;

class frmTreeView : public QWidget {
    Q_OBJECT
public:
    // Node positions, in the order the nodes are added (1-based, as the click handler counts).
    enum Node { Root = 1, Item1, Item2, Item3, Item4, Item5, Item6, Item8 };

    explicit frmTreeView(const Program &program, QWidget *parent = nullptr);

    // Node texts of the current language; selection and expansion stay.
    void RefreshFace();
    // Puts the highlight back on "CH Information" without a click: nothing opens.
    void SelectChannelNode();

    QTreeWidget *Tree0() const { return tree_; }
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    QTreeWidgetItem *NodeByIndex(int index) const;
    int SelectedIndex() const;

signals:
    // A mouse click in the tree, after it moved the selection; the index of the selected node.
    void Tree0_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void FitWidth();

    const Program &program_;
    QTreeWidget *tree_;
    QList<QTreeWidgetItem *> nodes_;  // index - 1
};
