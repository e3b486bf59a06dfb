#include "BarControl.h"

#include "FileAccess.h"
#include "Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QStringDecoder>
#include <QStyle>
#include <QToolBar>

// The layouts live in a static library: make sure their resource data is registered.
static void InitLayoutResources()
{
    Q_INIT_RESOURCE(layouts);
}

namespace {

// The compiled-in twin of a layout file, chosen by the file's base name.
QString BuiltInLayoutPath(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    for (const char *known : {"E.tlb", "C.tlb"}) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/layouts/") + QLatin1String(known);
    }
    return QString();
}

// A layout file is a few kilobytes of text (the built-in ones under 3 KB); anything larger is no
// layout, and reading it could take the program's memory.
constexpr qint64 MaxLayoutFileSize = 64 * 1024;

// The bytes of a layout: a compiled-in one through Qt's resources, a file beside the program only
// when it is a regular file within the bound. A pipe, device or directory there is never opened
// (a pipe would hold start-up until a writer came, a link to /dev/zero would never end).
std::optional<QByteArray> ReadLayoutBytes(const QString &path, QString *error)
{
    if (path.startsWith(u':')) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(path, resource.errorString());
            return std::nullopt;
        }
        return resource.readAll();  // compiled in, so of a known small size
    }
    FileRead file = ReadRegularFile(path, MaxLayoutFileSize);
    switch (file.outcome) {
    case FileRead::Read: return std::move(file.bytes);
    case FileRead::NotAFile: *error = QStringLiteral("%1: not a regular file").arg(path); break;
    case FileRead::TooLarge:
        *error = QStringLiteral("%1: larger than %2 bytes").arg(path).arg(MaxLayoutFileSize);
        break;
    case FileRead::Missing:
    case FileRead::Failed: *error = QStringLiteral("%1: %2").arg(path, file.error); break;
    }
    return std::nullopt;
}

std::optional<BarLayout> ReadLayout(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = ReadLayoutBytes(path, error);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(*bytes);
    if (decoder.hasError()) {
        *error = QStringLiteral("%1: not UTF-8 text").arg(path);
        return std::nullopt;
    }
    QString problem;
    std::optional<BarLayout> layout = ParseBarLayout(text, &problem);
    if (!layout)
        *error = QStringLiteral("%1: %2").arg(path, problem);
    return layout;
}

Qt::ToolBarArea ToolBarAreaOf(BandArea area)
{
    switch (area) {
    case BandArea::Bottom: return Qt::BottomToolBarArea;
    case BandArea::Left: return Qt::LeftToolBarArea;
    case BandArea::Right: return Qt::RightToolBarArea;
    case BandArea::Top: break;
    }
    return Qt::TopToolBarArea;
}

Qt::DockWidgetArea DockAreaOf(BandArea area)
{
    switch (area) {
    case BandArea::Top: return Qt::TopDockWidgetArea;
    case BandArea::Bottom: return Qt::BottomDockWidgetArea;
    case BandArea::Right: return Qt::RightDockWidgetArea;
    case BandArea::Left: break;
    }
    return Qt::LeftDockWidgetArea;
}

} // namespace

// --- BarTool

void BarTool::setChecked(bool on)
{
    if (!action_)
        return;
    if (!action_->isCheckable())
        action_->setCheckable(true);
    action_->setChecked(on);
}

bool BarTool::isChecked() const
{
    return action_ && action_->isChecked();
}

void BarTool::setEnabled(bool on)
{
    if (action_)
        action_->setEnabled(on);
}

bool BarTool::isEnabled() const
{
    return action_ && action_->isEnabled();
}

void BarTool::setVisible(bool on)
{
    if (action_)
        action_->setVisible(on);
}

bool BarTool::isVisible() const
{
    return action_ && action_->isVisible();
}

// --- BarBand

BarTool *BarBand::FindTool(const QString &toolName) const
{
    for (BarTool *tool : tools_) {
        if (tool->name() == toolName)
            return tool;
    }
    return nullptr;
}

void BarBand::setVisible(bool on)
{
    if (!widget_)
        return;
    if (kind_ == BandKind::Menu)
        static_cast<QMenu *>(widget_.data())->menuAction()->setVisible(on);
    else
        widget_->setVisible(on);
}

bool BarBand::isVisible() const
{
    if (!widget_)
        return false;
    if (kind_ == BandKind::Menu)
        return static_cast<QMenu *>(widget_.data())->menuAction()->isVisible();
    // isHidden rather than isVisible: the answer must not depend on the main window being shown.
    return !widget_->isHidden();
}

void BarBand::setSize(int twips)
{
    auto *dock = qobject_cast<QDockWidget *>(widget_.data());
    if (!dock)
        return;
    // Sized against what the hosted window needs now: a change just made to it (new texts, a new
    // narrowest width) reaches the dock's layout only on its next pass, and the main window would
    // keep the band at the width the old content needed.
    if (QWidget *hosted = dock->widget())
        QCoreApplication::sendPostedEvents(hosted, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(dock, QEvent::LayoutRequest);
    auto *window = qobject_cast<QMainWindow *>(dock->parentWidget());
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
    const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    const int pixels = TwipsToPixels(twips, across ? dock->logicalDpiY() : dock->logicalDpiX());
    if (window && !dock->isFloating() && area != Qt::NoDockWidgetArea)
        window->resizeDocks({dock}, {pixels}, across ? Qt::Vertical : Qt::Horizontal);
    else if (across)
        dock->resize(dock->width(), pixels);
    else
        dock->resize(pixels, dock->height());
}

QWidget *BarBand::hostedWidget() const
{
    auto *dock = qobject_cast<QDockWidget *>(widget_.data());
    return dock ? dock->widget() : nullptr;
}

// --- BarControl

BarControl::BarControl(QMainWindow *window)
    : QObject(window), window_(window)
{
    InitLayoutResources();
}

// The bar widgets belong to the main window (and a dock holds the program's own window), so they
// are left to it.
BarControl::~BarControl() = default;

bool BarControl::LoadLayout(const QString &filePath)
{
    lastError_.clear();
    QString source = filePath;
    std::optional<BarLayout> layout = ReadLayout(filePath, &lastError_);
    if (layout) {
        // A layout without the bars the program works through would leave a window that can be
        // neither used nor left by its menus: it counts as a malformed one.
        if (const QString missing = MissingNeed(*layout, needs_); !missing.isEmpty()) {
            lastError_ = QStringLiteral("%1: %2").arg(filePath, missing);
            layout.reset();
        }
    }
    if (!layout) {
        const QString builtIn = BuiltInLayoutPath(filePath);
        QString ignored;
        if (!builtIn.isEmpty())
            layout = ReadLayout(builtIn, &ignored);
        if (!layout) {
            qWarning().noquote() << "Bar layout not loaded:" << lastError_;
            return false;
        }
        qWarning().noquote() << "Bar layout" << lastError_ << "- using the built-in copy";
        source = builtIn;
    }
    Build(*layout);
    loadedFrom_ = source;
    return true;
}

void BarControl::RetireBars(const BarLayout &next)
{
    // deleteLater throughout: the layout is usually replaced from inside a click on one of its own
    // tools (the language switch), while that menu, button and action are still at work.
    for (const std::unique_ptr<BarBand> &band : bands_) {
        QWidget *widget = band->widget_;
        if (!widget)
            continue;
        switch (band->kind_) {
        case BandKind::Menu:
            window_->menuBar()->removeAction(static_cast<QMenu *>(widget)->menuAction());
            widget->deleteLater();
            break;
        case BandKind::ToolBar:
            widget->removeEventFilter(this);
            window_->removeToolBar(static_cast<QToolBar *>(widget));
            widget->deleteLater();
            break;
        case BandKind::Dock: {
            const BarLayoutBand *successor = next.FindBand(band->name_);
            if (successor && successor->kind == BandKind::Dock)
                break;  // kept, with its hosted window
            auto *dock = static_cast<QDockWidget *>(widget);
            if (QWidget *hosted = dock->widget()) {
                // The hosted window is the program's: keep it alive for the next dock.
                hosted->hide();
                hosted->setParent(window_);
            }
            widget->removeEventFilter(this);
            window_->removeDockWidget(dock);
            docks_.remove(band->name_);
            widget->deleteLater();
            break;
        }
        }
    }
    bands_.clear();
    for (const std::unique_ptr<BarTool> &tool : tools_) {
        if (tool->action_) {
            disconnect(tool->action_, nullptr, this, nullptr);
            tool->action_->deleteLater();
        }
    }
    tools_.clear();
    closing_ = nullptr;
}

void BarControl::MakeTool(const BarLayoutTool &definition)
{
    auto tool = std::make_unique<BarTool>();
    tool->name_ = definition.name;
    tool->host_ = definition.host;
    auto *action = new QAction(definition.caption, this);
    action->setObjectName(definition.name);
    action->setCheckable(definition.checkable);
    if (!definition.shortcut.isEmpty())
        action->setShortcut(QKeySequence::fromString(definition.shortcut, QKeySequence::PortableText));
    if (!definition.icon.isEmpty()) {
        // One icon per picture for the control's life: a new icon at every layout would be drawn
        // afresh and cached again under a new key at every refresh.
        QIcon &icon = icons_[definition.icon];
        if (icon.isNull()) {
            const int pixmap = QMetaEnum::fromType<QStyle::StandardPixmap>().keyToValue(
                definition.icon.toLatin1().constData());
            icon = window_->style()->standardIcon(static_cast<QStyle::StandardPixmap>(pixmap));
        }
        action->setIcon(icon);
    }
    if (!definition.host) {
        const QString name = definition.name;
        connect(action, &QAction::triggered, this, [this, action, name](bool checked) {
            // Undo Qt's own toggle: the program sets the check mark after the command ran.
            if (action->isCheckable())
                action->setChecked(!checked);
            emit toolClick(name);
        });
    }
    tool->action_ = action;
    tools_.push_back(std::move(tool));
}

QWidget *BarControl::MakeBandWidget(const BarLayoutBand &definition, BarBand &band)
{
    auto addItems = [&](QWidget *widget) {
        for (const QString &item : definition.items) {
            if (item.isEmpty()) {
                auto *separator = new QAction(widget);
                separator->setSeparator(true);
                widget->addAction(separator);
            } else if (BarTool *tool = band.FindTool(item); tool && !tool->isHost()) {
                widget->addAction(tool->action());
            }
        }
    };

    switch (definition.kind) {
    case BandKind::Menu: {
        auto *menu = new QMenu(definition.caption, window_->menuBar());
        menu->setObjectName(definition.name);
        addItems(menu);
        window_->menuBar()->addMenu(menu);
        return menu;
    }
    case BandKind::ToolBar: {
        auto *bar = new QToolBar(definition.caption, window_);
        bar->setObjectName(definition.name);
        addItems(bar);
        // An empty bar is no use to the user, so the window's bar menu does not offer it.
        if (definition.items.isEmpty())
            bar->toggleViewAction()->setVisible(false);
        window_->addToolBar(ToolBarAreaOf(definition.area), bar);
        bar->show();  // a new band starts shown, also in a window already on screen
        bar->installEventFilter(this);
        return bar;
    }
    case BandKind::Dock: {
        QPointer<QDockWidget> &dock = docks_[definition.name];
        if (!dock) {
            dock = new QDockWidget(definition.caption, window_);
            dock->setObjectName(definition.name);
            window_->addDockWidget(DockAreaOf(definition.area), dock);
            dock->show();
            dock->installEventFilter(this);
        }
        dock->setWindowTitle(definition.caption);
        return dock;
    }
    }
    return nullptr;
}

void BarControl::Build(const BarLayout &layout)
{
    RetireBars(layout);
    for (const BarLayoutTool &definition : layout.tools)
        MakeTool(definition);
    for (const BarLayoutBand &definition : layout.bands) {
        auto band = std::make_unique<BarBand>();
        band->name_ = definition.name;
        band->kind_ = definition.kind;
        for (const QString &item : definition.items) {
            if (item.isEmpty())
                continue;
            for (const std::unique_ptr<BarTool> &tool : tools_) {
                if (tool->name_ == item)
                    band->tools_.append(tool.get());
            }
        }
        band->widget_ = MakeBandWidget(definition, *band);
        bands_.push_back(std::move(band));
    }
}

BarBand *BarControl::FindBand(const QString &bandName) const
{
    for (const std::unique_ptr<BarBand> &band : bands_) {
        if (band->name_ == bandName)
            return band.get();
    }
    return nullptr;
}

BarTool *BarControl::FindTool(const QString &bandName, const QString &toolName) const
{
    const BarBand *band = FindBand(bandName);
    return band ? band->FindTool(toolName) : nullptr;
}

QList<BarBand *> BarControl::bands() const
{
    QList<BarBand *> list;
    for (const std::unique_ptr<BarBand> &band : bands_)
        list.append(band.get());
    return list;
}

bool BarControl::HostWidget(const QString &bandName, const QString &toolName, QWidget *widget)
{
    const BarBand *band = FindBand(bandName);
    const BarTool *tool = band ? band->FindTool(toolName) : nullptr;
    auto *dock = band ? qobject_cast<QDockWidget *>(band->widget()) : nullptr;
    if (!widget || !dock || !tool || !tool->isHost())
        return false;
    if (dock->widget() != widget)
        dock->setWidget(widget);
    // A band the user dragged out goes back to its place in the window. Only then: each call
    // gives the dock's title buttons new pictures, which the style caches anew.
    if (dock->isFloating())
        dock->setFloating(false);
    widget->show();
    return true;
}

void BarControl::RecalcLayout()
{
    if (QLayout *layout = window_->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

bool BarControl::eventFilter(QObject *watched, QEvent *event)
{
    // A user's close (close button, the window's bar menu) arrives as a Close event followed by
    // the hide; code hides without the Close. Report once the band is really hidden.
    switch (event->type()) {
    case QEvent::Close:
        closing_ = watched;
        break;
    case QEvent::Show:
        if (closing_ == watched)
            closing_ = nullptr;
        break;
    case QEvent::Hide:
        if (closing_ == watched) {
            closing_ = nullptr;
            for (const std::unique_ptr<BarBand> &band : bands_) {
                if (band->widget_ == watched) {
                    emit bandClose(band->name_);
                    break;
                }
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
