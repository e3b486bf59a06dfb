#pragma once

// The main window's menu and tool bar: menus, tool bars and docked windows built from a layout file.
//
// Layout files ("E.tlb", "C.tlb") are UTF-8 text, one statement a line. Blank lines and lines
// starting with '#' are ignored; fields are separated by '|' and trimmed; names may hold blanks.
//
//   tool <name> | <caption> [| <options>]
//       Defines a tool. Options, separated by blanks:
//         key=<shortcut>   a key sequence in portable text, e.g. key=Ctrl+S
//         icon=<name>      a QStyle standard pixmap, e.g. icon=SP_DialogSaveButton; icon=none for none
//         check            the tool shows a check mark box
//         host             the tool holds a window (only in a dock band) instead of raising clicks
//   band <name> | <kind> [<area>] | <caption>
//       Starts a band. Kinds: menu (a menu of the menu bar, in file order), toolbar, dock.
//       Areas for toolbar and dock: top, bottom, left, right (defaults: toolbar top, dock left).
//   <tool name>
//       Places a tool, defined further up, in the band above. A tool may stand in several bands
//       and stays one tool: its check mark, enabled and visible state are shared.
//   -
//       A separator in the band above.
//
// The words "tool" and "band" followed by a blank start a statement, so no tool name begins so.
// A dock band holds exactly one host tool; a menu or tool bar band holds no host tool.

#include "BarLayout.h"

#include <QAction>
#include <QDockWidget>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QMainWindow;

class BarTool
{
public:
    const QString &name() const { return name_; }
    bool isHost() const { return host_; }
    QAction *action() const { return action_; }

    // The check mark belongs to the program: a click does not change it.
    void setChecked(bool on);
    bool isChecked() const;
    void setEnabled(bool on);
    bool isEnabled() const;
    void setVisible(bool on);
    bool isVisible() const;

private:
    friend class BarControl;
    QString name_;
    bool host_ = false;
    QPointer<QAction> action_;
};

class BarBand
{
public:
    const QString &name() const { return name_; }
    BandKind kind() const { return kind_; }
    const QList<BarTool *> &tools() const { return tools_; }
    BarTool *FindTool(const QString &toolName) const;

    // Hiding in code never counts as the user closing the band (no bandClose).
    void setVisible(bool on);
    bool isVisible() const;
    // Width of a dock at the left or right, height of one at the top or bottom; other bands
    // ignore it.
    void setSize(int twips);

    // The QMenu, QToolBar or QDockWidget of the band.
    QWidget *widget() const { return widget_; }
    // The window a dock band hosts, or nullptr.
    QWidget *hostedWidget() const;

private:
    friend class BarControl;
    QString name_;
    BandKind kind_ = BandKind::Menu;
    QList<BarTool *> tools_;
    QPointer<QWidget> widget_;
};

// Band and tool pointers stay valid until the next LoadLayout; look them up again after it.
class BarControl : public QObject
{
    Q_OBJECT

public:
    explicit BarControl(QMainWindow *window);
    ~BarControl() override;

    // What every layout file must hold from now on; a file that lacks any of it counts as
    // malformed. The compiled-in copies are taken as they are. None at first. What the window
    // hides may differ from one load to the next (by language): set the needs before each.
    void SetNeeds(BarNeeds needs) { needs_ = std::move(needs); }
    const BarNeeds &needs() const { return needs_; }

    // Loads the layout file; when it is missing, unreadable or malformed, lacks what SetNeeds
    // asks for, is no regular file (a pipe, a device, a directory, or a link to one) or is larger
    // than a layout can be (64 KiB), the copy compiled into the program with the same base name
    // ("E.tlb", "C.tlb") is used and the reason logged. Returns false when neither can be loaded;
    // the bars shown stay as they were then. Replaces the menus and tool bars; a dock band of the
    // same name keeps its dock, its place and its hosted window.
    bool LoadLayout(const QString &filePath);
    // What the last LoadLayout read: the file path or the resource path; and why it fell back.
    const QString &loadedFrom() const { return loadedFrom_; }
    const QString &lastError() const { return lastError_; }

    BarBand *FindBand(const QString &bandName) const;
    BarTool *FindTool(const QString &bandName, const QString &toolName) const;
    QList<BarBand *> bands() const;

    // Puts the window into the dock band that holds the host tool and docks the band in the
    // window, also when the user had dragged it out. False when the band or tool does not exist
    // or is no host tool.
    bool HostWidget(const QString &bandName, const QString &toolName, QWidget *widget);

    void RecalcLayout();

signals:
    void toolClick(const QString &toolName);
    // The user closed the band by its own close button or by the window's bar menu.
    void bandClose(const QString &bandName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build(const BarLayout &layout);
    void RetireBars(const BarLayout &next);
    void MakeTool(const BarLayoutTool &definition);
    QWidget *MakeBandWidget(const BarLayoutBand &definition, BarBand &band);

    QMainWindow *window_;
    std::vector<std::unique_ptr<BarBand>> bands_;
    std::vector<std::unique_ptr<BarTool>> tools_;
    QHash<QString, QPointer<QDockWidget>> docks_;  // by band name, kept across layouts
    QHash<QString, QIcon> icons_;                  // by picture name, kept across layouts
    QPointer<QObject> closing_;                     // a band the user is closing
    BarNeeds needs_;
    QString loadedFrom_;
    QString lastError_;
};
