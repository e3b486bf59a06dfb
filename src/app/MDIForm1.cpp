#include "MDIForm1.h"

#include "BarControl.h"
#include "ChannelCodec.h"
#include "EditGrid.h"
#include "FrequencyText.h"
#include "frm2Tone.h"
#include "frm5Tone.h"
#include "frmAbout.h"
#include "frmChannel.h"
#include "frmcloneemb.h"
#include "frmComPort.h"
#include "frmDTMF.h"
#include "frmEdit.h"
#include "frmEmg.h"
#include "frmkey.h"
#include "frmMemoryMap.h"
#include "frmModel.h"
#include "frmNote.h"
#include "frmOption.h"
#include "frmSC.h"
#include "frmTreeView.h"
#include "HelpPages.h"
#include "ProductName.h"
#include "Program.h"
#include "QtTranslations.h"
#include "RadioTransfer.h"
#include "Registry.h"
#include "SharedTexts.h"
#include "ToneList.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString ModelValue = QStringLiteral("Model");
const QString LanguageValue = QStringLiteral("language");

int DpiY(const QWidget *w)
{
    return w->logicalDpiY() > 0 ? w->logicalDpiY() : 96;
}

// The channel window's frame: when it is not maximised (restored, cascaded), it takes the channel
// window's normal size.
class ChannelFrame : public QMdiSubWindow {
public:
    explicit ChannelFrame(const frmChannel &channel) : channel_(channel) {}
    QSize sizeHint() const override { return channel_.NormalSize(); }

private:
    const frmChannel &channel_;
};

}  // namespace

uint8_t ModelCodeFromRegistryText(const QString &text)
{
    if (text.isEmpty())
        return DefaultModelCode;
    // The leading number, a sign included: a negative number is no code either.
    const QString trimmed = text.trimmed();
    const bool negative = trimmed.startsWith(u'-');
    const double v = ReadLeadingNumber(negative ? QStringView(trimmed).mid(1) : QStringView(trimmed));
    const double rounded = std::nearbyint(negative ? -v : v);
    if (rounded < 0 || rounded > 255 || !IsKnownModelCode(int(rounded)))
        return DefaultModelCode;
    return uint8_t(rounded);
}

MDIForm1::MDIForm1(Program &program, QWidget *parent)
    : QMainWindow(parent), program_(program), bar_(new BarControl(this)), mdi_(new QMdiArea),
      picClone_(new QWidget), msBar_(new QStatusBar(picClone_)), prgClone_(new QProgressBar)
{
    setObjectName(QStringLiteral("MDIForm1"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_->setBackground(palette().brush(QPalette::Dark));  // the application-workspace colour
    // A child window larger than the workspace can be scrolled into view.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdi_, 1);

    // The progress bar carries no progress: it only holds the hidden way into the memory map.
    prgClone_->setObjectName(QStringLiteral("PrgClone"));
    prgClone_->setTextVisible(false);
    prgClone_->setRange(0, 100);
    prgClone_->setValue(0);
    prgClone_->setFixedHeight(TwipsToPixels(225, DpiY(this)));
    prgClone_->installEventFilter(this);
    // The title is this window's own: Qt's title merging for a maximised child window puts back
    // the title it saw when the child was maximised, which is stale after a band change.
    installEventFilter(this);
    layout->addWidget(prgClone_);

    picClone_->setObjectName(QStringLiteral("PicClone"));
    picClone_->setFixedHeight(TwipsToPixels(350, DpiY(this)));
    auto *picLayout = new QVBoxLayout(picClone_);
    picLayout->setContentsMargins(0, 0, 0, 0);
    msBar_->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(msBar_);
        panels_[i]->setObjectName(QStringLiteral("MSBarPanel%1").arg(i + 1));
        msBar_->addPermanentWidget(panels_[i], i == 4 ? 1 : 0);
    }
    picLayout->addWidget(msBar_);
    layout->addWidget(picClone_);
    setCentralWidget(central);

    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MDIForm1::UpdateClock);
    clock->start(1000);
    UpdateClock();

    SetEntryPoint(QStringLiteral("NewFile"), [this] { NewFile(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("OpenImageFile"), [this] { OpenImageFile(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("SaveImageFile"), [this] { SaveImageFile(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("SaveImageFileAs"), [this] { SaveImageFileAs(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("frmModel"), [this] { frmModel::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmComPort"), [this] { frmComPort::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmAbout"), [this] { frmAbout::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmOption"), [this] { frmOption::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmkey"), [this] { frmkey::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmSC"), [this] { frmSC::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmEmg"), [this] { frmEmg::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frm2Tone"), [this] { frm2Tone::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmDTMF"), [this] { frmDTMF::Show(program_, *this, signalling_); });
    SetEntryPoint(QStringLiteral("frm5Tone"), [this] { frm5Tone::Show(program_, *this, signalling_); });
    SetEntryPoint(QStringLiteral("frmNote"), [this] { frmNote::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("ReadFromRadio"), [this] { ReadFromRadio(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("WriteToRadio"), [this] { WriteToRadio(program_, *this, files_); });
    SetEntryPoint(QStringLiteral("frmcloneemb"), [this] { StartRadioInformationRead(program_, *this); });
    SetEntryPoint(QStringLiteral("frmEdit"), [this] {
        frmChannel &channel = ChannelWindow();
        frmEdit::Show(program_, channel.model(), &channel);
    });
    // The memory map: from the channel grid without waiting, from the progress bar modal.
    SetEntryPoint(QStringLiteral("frmMemoryMap"), [this] { frmMemoryMap::Show(program_, *this); });
    SetEntryPoint(QStringLiteral("frmMemoryMapModal"),
                  [this] { frmMemoryMap::ShowModal(program_, *this); });
    entryPointsComplete_ = true;  // from here on a name can only be given another action

    // A layout file that lacks a band or tool the window works through is not taken: the
    // program's own copy is.
    BarNeeds needs;
    needs.bands = {
        {QStringLiteral("miView"),
         {},
         {QStringLiteral("miTreeView"), QStringLiteral("miToolBar"),
          QStringLiteral("miStatusBar")}},
        {QStringLiteral("miLanguage"),
         {},
         {QStringLiteral("miChinese"), QStringLiteral("miEnglish")}},
        {QStringLiteral("BandTree"), BandKind::Dock, {QStringLiteral("frmTreeView")}},
        {QStringLiteral("ToolBar"), {}, {}},
        {QStringLiteral("StatusBar"), {}, {}},
    };
    // Every command must be shown, but the one this window hides itself (RefreshAll).
    for (const Command &c : Commands()) {
        if (qstrcmp(c.name, "miRadio Information") != 0)
            needs.commands << QString::fromLatin1(c.name);
    }
    needs.switches = {{QStringLiteral("ToolBar"), QStringLiteral("miToolBar")}};
    bar_->SetNeeds(std::move(needs));  // the bands each language hides are added by RefreshAll

    connect(bar_, &BarControl::toolClick, this, &MDIForm1::MainBar_ToolClick);
    connect(bar_, &BarControl::bandClose, this, &MDIForm1::MainBar_BandClose);
}

MDIForm1::~MDIForm1()
{
    // The child windows go in QWidget's destructor, after this window's members: what they
    // signal on the way must not reach the title code any more.
    if (channelSub_)
        disconnect(channelSub_, nullptr, this, nullptr);
    if (channel_)
        disconnect(channel_, nullptr, this, nullptr);
}

QMenu *MDIForm1::createPopupMenu()
{
    // No right-click menu on the menu bar, tool bar and dock: Qt's would show and hide the bars
    // behind the View commands, whose check marks and flags then no longer agree with the window.
    return nullptr;
}

QLabel *MDIForm1::StatusPanel(int panel) const
{
    return panel >= 1 && panel <= 5 ? panels_[panel - 1] : nullptr;
}

void MDIForm1::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[0]->setText(program_.locale.toString(now.date(), QLocale::ShortFormat));
    panels_[1]->setText(program_.locale.toString(now.time(), QLocale::ShortFormat));
}

void MDIForm1::MDIForm_Load()
{
    Program &p = program_;
    p.image.ModelCode = ModelCodeFromRegistryText(ReadRegistryValue(p.registry, ProductRegistryKey, ModelValue));
    p.CurrentLanguage = Language::English;  // a stored language is not used
    ApplyQtLanguage(p.CurrentLanguage == Language::Chinese);
    p.ComPortNumber = 1;

    if (const QScreen *screen = QApplication::primaryScreen()) {
        const int height = screen->availableGeometry().height() * 3 / 4;
        const int width = height / 3 * 4 + TwipsToPixels(700, DpiY(this));
        resize(width, height);
        move(screen->availableGeometry().center() - rect().center());
    }

    p.OpenForms = OpenWindow::Channel;
    p.ViewFlags = ViewPart::Tree | ViewPart::ToolBar | ViewPart::StatusBar;
    p.ToneList = BuildToneList(p.text(TextNone), p.locale);
    p.ChannelGridRows = 204;
    p.ChannelGridCols = 11;
    p.CurrentFileName = QStringLiteral("Untitled");
    p.NoteFileName = QStringLiteral("new");
    p.AppFolder = QApplication::applicationDirPath();
    if (!p.AppFolder.endsWith(u'/'))
        p.AppFolder += u'/';

    LoadDefaultImage(p.image);
    ApplyModelLimits(p.image);
    RefreshAll();
    ChannelWindow().RefreshChannel();
    RefreshMainCaption();
    ShowChannelWindow();
    MarkImageSaved(p, *this, files_);  // what Open compares with to ask about unsaved changes
}

void MDIForm1::RefreshAll()
{
    Program &p = program_;
    const bool english = p.CurrentLanguage == Language::English;
    // What stands only in a band hidden here is out of the user's reach: a layout that places a
    // command only there is not taken.
    QStringList hidden = {QStringLiteral("StatusBar")};
    if (english)
        hidden << QStringLiteral("miLanguage");
    BarNeeds needs = bar_->needs();
    needs.hiddenBands = hidden;
    bar_->SetNeeds(std::move(needs));
    bar_->LoadLayout(p.AppFolder + (english ? QStringLiteral("E.tlb") : QStringLiteral("C.tlb")));
    for (const QString &name : std::as_const(hidden)) {
        if (BarBand *band = bar_->FindBand(name))
            band->setVisible(false);
    }
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miChinese")))
        tool->setChecked(!english);
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish")))
        tool->setChecked(english);

    // The radio's information is read by "miEmb"; this entry has no window of its own.
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miRadio"), QStringLiteral("miRadio Information")))
        tool->setVisible(false);

    if (!tree_) {
        tree_ = new frmTreeView(p);
        connect(tree_, &frmTreeView::Tree0_Click, this, &MDIForm1::Tree0_Click);
    }
    bar_->HostWidget(QStringLiteral("BandTree"), QStringLiteral("frmTreeView"), tree_);
    // The node texts first: they decide how narrow the tree may be (no text is cut), and the band
    // takes its size against that. Sized against the texts of the language before, the band kept
    // that language's width after a switch, and the next refresh narrowed it.
    tree_->RefreshFace();
    if (BarBand *band = bar_->FindBand(QStringLiteral("BandTree")))
        band->setSize(2900);
    ApplyViewFlags();
    if (p.OpenForms.testFlag(OpenWindow::Channel))
        ChannelWindow().RefreshChannel();
    panels_[2]->setText(QStringLiteral("COM%1").arg(p.ComPortNumber));
    panels_[3]->setText(ProductName);
}

void MDIForm1::ApplyViewFlags()
{
    const struct {
        ViewPart part;
        const char *tool;
        const char *band;
    } views[] = {
        {ViewPart::Tree, "miTreeView", "BandTree"},
        {ViewPart::ToolBar, "miToolBar", "ToolBar"},
        {ViewPart::StatusBar, "miStatusBar", nullptr},
    };
    for (const auto &v : views) {
        const bool on = program_.ViewFlags.testFlag(v.part);
        if (BarTool *tool = bar_->FindTool(QStringLiteral("miView"), QString::fromLatin1(v.tool)))
            tool->setChecked(on);
        if (!v.band)
            picClone_->setVisible(on);
        else if (BarBand *band = bar_->FindBand(QString::fromLatin1(v.band)))
            band->setVisible(on);
    }
    bar_->RecalcLayout();
}

void MDIForm1::MainBar_BandClose(const QString &bandName)
{
    if (bandName != QLatin1String("BandTree"))
        return;
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miView"), QStringLiteral("miTreeView")))
        tool->setChecked(false);
    program_.ViewFlags.setFlag(ViewPart::Tree, false);
}

void MDIForm1::RefreshMainCaption()
{
    mainCaption_ = BuildMainCaption(program_.image.limits(), program_.CurrentFileName, program_.locale);
    ApplyWindowTitle();
}

QString MDIForm1::WindowTitleInForce() const
{
    // A maximised channel window adds its caption, as a maximised child window does.
    if (channelSub_ && !channelSub_->isHidden() && channelSub_->isMaximized())
        return mainCaption_ + QStringLiteral(" - [") + channelSub_->windowTitle() + u']';
    return mainCaption_;
}

void MDIForm1::ApplyWindowTitle()
{
    if (applyingTitle_)
        return;
    applyingTitle_ = true;
    // The child window may answer a change with a merged title of its own: a few rounds settle it.
    for (int round = 0; round < 3 && windowTitle() != WindowTitleInForce(); ++round)
        setWindowTitle(WindowTitleInForce());
    applyingTitle_ = false;
}

void MDIForm1::RefreshPortPanel()
{
    panels_[2]->setText(QStringLiteral("COM%1").arg(program_.ComPortNumber));
}

void MDIForm1::SelectChannelNode()
{
    if (tree_)
        tree_->SelectChannelNode();
}

frmChannel &MDIForm1::ChannelWindow()
{
    if (!channel_) {
        channel_ = new frmChannel(program_);
        channelSub_ = new ChannelFrame(*channel_);
        channelSub_->setWidget(channel_);
        channelSub_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        channelSub_->setAttribute(Qt::WA_DeleteOnClose, false);
        mdi_->addSubWindow(channelSub_);
        // The geometry a restore goes back to.
        channelSub_->resize(channelSub_->sizeHint());
        connect(channel_, &frmChannel::captionChanged, this, [this](const QString &caption) {
            channelSub_->setWindowTitle(caption);
            ApplyWindowTitle();
        });
        connect(channelSub_, &QMdiSubWindow::windowStateChanged, this, &MDIForm1::ApplyWindowTitle);
        connect(channel_, &frmChannel::channelEditRequested, this,
                [this] { RunEntryPoint(QStringLiteral("frmEdit")); });
        connect(channel_, &frmChannel::memoryMapRequested, this,
                [this] { RunEntryPoint(QStringLiteral("frmMemoryMap")); });
    }
    if (!channelLoaded_) {
        channelLoaded_ = true;
        channel_->Form_Load();
    }
    return *channel_;
}

void MDIForm1::ShowChannelWindow()
{
    ChannelWindow();
    channelSub_->showMaximized();
    mdi_->setActiveSubWindow(channelSub_);
    channelSub_->raise();
    ApplyWindowTitle();
}

void MDIForm1::UnloadChannelWindow()
{
    if (!channelLoaded_)
        return;
    channelLoaded_ = false;
    channel_->Form_Unload();
    channelSub_->hide();
    ApplyWindowTitle();
}

void MDIForm1::TransferFocusChannel()
{
    if (!channelLoaded_) {
        ShowChannelWindow();
        return;
    }
    if (channelSub_->isHidden())
        ShowChannelWindow();
    channel_->TransferFocus();
}

void MDIForm1::CommitOpenForms()
{
    SaveChannelData();
    CommitImage(program_.image);
}

void MDIForm1::SaveChannelData()
{
    if (program_.OpenForms.testFlag(OpenWindow::Channel) && channelLoaded_)
        channel_->SaveData();
}

void MDIForm1::RefreshChannel()
{
    if (program_.OpenForms.testFlag(OpenWindow::Channel))
        ChannelWindow().RefreshChannel();
}

void MDIForm1::ImageBytesWritten(const QList<int> &addresses)
{
    if (channel_)
        channel_->KeepWrittenRecords(addresses);
    RefreshChannel();
}

void MDIForm1::SetEntryPoint(const QString &name, std::function<void()> action)
{
    if (entryPointsComplete_ && !entryPoints_.contains(name)) {
        qCritical("MDIForm1: no entry point named \"%s\" to replace", qUtf8Printable(name));
        return;
    }
    entryPoints_.insert(name, std::move(action));
}

void MDIForm1::RunEntryPoint(const QString &name)
{
    // Every name is fixed in this window's code, so a name without an action is a wiring fault.
    // It is logged and the command does nothing: the user's unsaved image outweighs one command.
    const auto it = entryPoints_.constFind(name);
    if (it == entryPoints_.constEnd() || !*it) {
        qCritical("MDIForm1: no entry point named \"%s\"", qUtf8Printable(name));
        return;
    }
    (*it)();
}

void MDIForm1::MainBar_ToolClick(const QString &toolName)
{
    TransferFocusChannel();
    for (const Command &c : Commands()) {
        if (toolName != QLatin1String(c.name))
            continue;
        if (c.commitFirst)
            CommitOpenForms();
        c.action();
        return;
    }
}

std::vector<MDIForm1::Command> MDIForm1::Commands()
{
    const auto entry = [this](const char *name) {
        return [this, name] { RunEntryPoint(QString::fromLatin1(name)); };
    };
    return {
        {"miNew", false, entry("NewFile")},
        {"miOpen", false, entry("OpenImageFile")},
        {"miSave", true, entry("SaveImageFile")},
        {"miSave As", true, entry("SaveImageFileAs")},
        {"miExit", true, [this] { close(); }},
        {"miModel Information", true, entry("frmModel")},
        {"miDTMF", true, entry("frmDTMF")},
        {"mi2Tone", true, entry("frm2Tone")},
        {"mi5Tone", true, entry("frm5Tone")},
        {"miKey Setting", true, entry("frmkey")},
        {"miCH Scan", true, entry("frmSC")},
        {"mihelptop", false, [this] { ShowHelp(); }},
        {"miNote", true, entry("frmNote")},
        {"miIni", false,
         [this] {
             InitializeImage(program_.image);
             RefreshAll();
         }},
        {"miEmergency Information", true, entry("frmEmg")},
        {"miChannel Information", false, [this] { ShowChannelWindow(); }},
        {"miChannel Edit", false,
         [this] {
             SaveChannelData();
             program_.CurrentGridRow = ChannelWindow().grid()->row();
             RunEntryPoint(QStringLiteral("frmEdit"));
         }},
        // Hidden in every layout; the radio-information read is "miEmb", and no window of its
        // own is named for this entry, so it is left without effect.
        {"miRadio Information", false, [] {}},
        {"miFunction Setting", true, entry("frmOption")},
        {"miEmb", false,
         [this] {
             program_.TransferDirection = LinkDirection::Read;
             RunEntryPoint(QStringLiteral("frmcloneemb"));
         }},
        {"miRead", false, entry("ReadFromRadio")},
        {"miWrite", true, entry("WriteToRadio")},
        {"miTreeView", false,
         [this] {
             program_.ViewFlags ^= ViewPart::Tree;
             ApplyViewFlags();
         }},
        {"miToolBar", false,
         [this] {
             program_.ViewFlags ^= ViewPart::ToolBar;
             ApplyViewFlags();
         }},
        {"miStatusBar", false,
         [this] {
             program_.ViewFlags ^= ViewPart::StatusBar;
             ApplyViewFlags();
         }},
        {"miCascade", false, [this] { ArrangeChildren(QStringLiteral("cascade")); }},
        {"miTileV", false, [this] { ArrangeChildren(QStringLiteral("tileV")); }},
        {"miTileH", false, [this] { ArrangeChildren(QStringLiteral("tileH")); }},
        {"miArrange", false, [this] { ArrangeChildren(QStringLiteral("icons")); }},
        {"miCloseAll", false,
         [this] {
             if (program_.OpenForms.testFlag(OpenWindow::Channel))
                 SaveChannelData();
             UnloadChannelWindow();
             program_.OpenForms = {};
         }},
        {"miAbout", false, entry("frmAbout")},
        {"miCommunication Port", false, entry("frmComPort")},
        {"miChinese", false, [this] { SwitchLanguage(Language::Chinese); }},
        {"miEnglish", false, [this] { SwitchLanguage(Language::English); }},
    };
}

void MDIForm1::SwitchLanguage(int language)
{
    if (program_.CurrentLanguage == language)
        return;  // nothing happens, not even the commit step
    CommitOpenForms();
    program_.CurrentLanguage = uint8_t(language);
    const bool chinese = language == Language::Chinese;
    ApplyQtLanguage(chinese);  // Qt's own texts: standard buttons, file dialogs, context menus
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miChinese")))
        tool->setChecked(chinese);
    if (BarTool *tool = bar_->FindTool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish")))
        tool->setChecked(!chinese);
    if (!program_.ToneList.isEmpty())
        program_.ToneList[0] = program_.text(TextNone);
    RefreshAll();
    if (help_)
        LoadHelpTopic();  // an open help window follows the language
}

void MDIForm1::ShowHelp()
{
    if (!help_) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlag(Qt::Window);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        help_->setOpenExternalLinks(false);
        help_->resize(720, 640);
    }
    LoadHelpTopic();
    help_->show();
    help_->raise();
}

void MDIForm1::LoadHelpTopic()
{
    help_->setSource(QUrl(QStringLiteral("qrc") + HelpTopicPath(program_.CurrentLanguage)));
    help_->setWindowTitle(help_->documentTitle());
}

void MDIForm1::ArrangeChildren(const QString &how)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *w : mdi_->subWindowList()) {
        if (w->isVisible() && !w->isMinimized())
            shown << w;
    }
    if (how == QLatin1String("cascade")) {
        mdi_->cascadeSubWindows();
        return;
    }
    if (how == QLatin1String("icons")) {
        // Minimised windows in a row along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : mdi_->subWindowList()) {
            if (w->isVisible() && w->isMinimized()) {
                w->move(x, mdi_->viewport()->height() - w->height());
                x += w->width();
            }
        }
        return;
    }
    if (shown.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        shown[i]->showNormal();
        if (how == QLatin1String("tileV"))  // side by side
            shown[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
        else  // one above the other
            shown[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
    }
}

void MDIForm1::Tree0_Click(int index)
{
    TransferFocusChannel();
    switch (index) {
    case frmTreeView::Item1:
        ShowChannelWindow();
        break;
    case frmTreeView::Item2:
        SaveChannelData();
        RunEntryPoint(QStringLiteral("frmOption"));
        break;
    case frmTreeView::Item3:
        RunEntryPoint(QStringLiteral("frmDTMF"));
        break;
    case frmTreeView::Item4:
        RunEntryPoint(QStringLiteral("frm2Tone"));
        break;
    case frmTreeView::Item5:
        RunEntryPoint(QStringLiteral("frm5Tone"));
        break;
    case frmTreeView::Item6:
        SaveChannelData();
        RunEntryPoint(QStringLiteral("frmSC"));
        break;
    case frmTreeView::Item8:
        RunEntryPoint(QStringLiteral("frmNote"));
        break;
    default:
        break;  // the root
    }
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowTitleChange)
        ApplyWindowTitle();
    if (watched == prgClone_ && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        PrgClone_MouseDown(mouse->button(), mouse->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::PrgClone_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (button == Qt::RightButton && (modifiers & all) == all
        && !(modifiers & (Qt::MetaModifier)))
        RunEntryPoint(QStringLiteral("frmMemoryMapModal"));
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    MDIForm_Unload();
    event->accept();
}

void MDIForm1::MDIForm_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    UnloadChannelWindow();
    WriteRegistryString(program_.registry, ProductRegistryKey, ModelValue,
                        QString::number(program_.image.ModelCode));
    WriteRegistryString(program_.registry, ProductRegistryKey, LanguageValue,
                        QString::number(program_.CurrentLanguage));
}
