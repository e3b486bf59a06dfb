#pragma once
// The main window: the menu and tool bar, the docked navigation tree, the status bar and the
// channel window as child window; start-up, refresh, command dispatch and shut-down.
#include "ImageFiles.h"
#include "MainWindowOps.h"
#include "SignallingState.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

#include <functional>
#include <vector>

class BarControl;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QStatusBar;
class frmChannel;
class frmTreeView;
struct Program;

// The model code that start-up takes from the registry value "Model".
uint8_t ModelCodeFromRegistryText(const QString &text);

class MDIForm1 : public QMainWindow, public MainWindowOps {
    Q_OBJECT
public:
    explicit MDIForm1(Program &program, QWidget *parent = nullptr);
    ~MDIForm1() override;

    // The start-up sequence, up to the channel window being shown.
    void MDIForm_Load();

    // MainWindowOps
    void RefreshAll() override;
    void RefreshMainCaption() override;
    void TransferFocusChannel() override;
    void CommitOpenForms() override;
    void SaveChannelData() override;
    void RefreshChannel() override;
    void ImageBytesWritten(const QList<int> &addresses) override;
    void SelectChannelNode() override;
    void RefreshPortPanel() override;
    QWidget *MainWidget() override { return this; }

    // None: the bars are shown and hidden only by the View commands.
    QMenu *createPopupMenu() override;

    void ApplyViewFlags();
    void MainBar_ToolClick(const QString &toolName);
    void MainBar_BandClose(const QString &bandName);
    void ShowHelp();

    // The channel window, loaded on first use (its load fills the grid from the image).
    frmChannel &ChannelWindow();
    bool IsChannelWindowLoaded() const { return channelLoaded_; }
    QMdiSubWindow *ChannelSubWindow() const { return channelSub_; }
    frmTreeView *TreeView() const { return tree_; }
    BarControl *MainBar() const { return bar_; }
    QWidget *PicClone() const { return picClone_; }
    QProgressBar *PrgClone() const { return prgClone_; }
    QStatusBar *MSBar() const { return msBar_; }
    QLabel *StatusPanel(int panel) const;  // 1..5
    QMdiArea *MdiArea() const { return mdi_; }
    QTextBrowser *HelpWindow() const { return help_; }
    FileState &Files() { return files_; }

    // The actions of the dialogs and transfers that live in other windows, by the name a command
    // or a tree node gives them. Each runs modal and returns when its window has unloaded.
    // After construction SetEntryPoint only replaces the action of a name the window has; a
    // name it does not have, set or run, is logged as a critical fault and does nothing.
    void SetEntryPoint(const QString &name, std::function<void()> action);
    void RunEntryPoint(const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Command {
        const char *name;  // the tool's name
        bool commitFirst;  // CommitOpenForms before the action
        std::function<void()> action;
    };
    // The commands by tool name, in the order the dispatch compares them.
    std::vector<Command> Commands();

    void MDIForm_Unload();
    void ShowChannelWindow();
    void UnloadChannelWindow();
    void Tree0_Click(int index);
    void PrgClone_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void SwitchLanguage(int language);
    // The help window shows the topic of the current language.
    void LoadHelpTopic();
    void ArrangeChildren(const QString &how);
    void UpdateClock();
    // The window title: the main caption, and the channel window's caption while it is maximised.
    QString WindowTitleInForce() const;
    void ApplyWindowTitle();

    Program &program_;
    BarControl *bar_;
    QMdiArea *mdi_;
    QWidget *picClone_;
    QStatusBar *msBar_;
    QLabel *panels_[5] = {};
    QProgressBar *prgClone_;
    frmTreeView *tree_ = nullptr;
    frmChannel *channel_ = nullptr;
    QMdiSubWindow *channelSub_ = nullptr;
    bool channelLoaded_ = false;
    bool unloaded_ = false;
    QString mainCaption_;  // the last BuildMainCaption
    bool applyingTitle_ = false;
    QPointer<QTextBrowser> help_;
    QHash<QString, std::function<void()>> entryPoints_;
    bool entryPointsComplete_ = false;
    FileState files_;
    SignallingState signalling_;
};
