#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The parsed form of a bar layout file; the format is described at the top of BarControl.h.

enum class BandKind { Menu, ToolBar, Dock };
enum class BandArea { Top, Bottom, Left, Right };

struct BarLayoutTool
{
    QString name;
    QString caption;
    QString shortcut;   // portable text, e.g. "Ctrl+S"; empty for none
    QString icon;       // a QStyle::StandardPixmap key, e.g. "SP_DialogSaveButton"; empty for none
    bool checkable = false;
    bool host = false;  // holds a window instead of raising clicks
};

struct BarLayoutBand
{
    QString name;
    QString caption;
    BandKind kind = BandKind::Menu;
    BandArea area = BandArea::Top;
    QStringList items;  // tool names in order; an empty entry is a separator
};

struct BarLayout
{
    QList<BarLayoutTool> tools;
    QList<BarLayoutBand> bands;

    const BarLayoutTool *FindTool(const QString &name) const;
    const BarLayoutBand *FindBand(const QString &name) const;
};

// What a program relies on in every layout it takes: bands by name, of a kind where that matters,
// with the tools it addresses in them, and the tools it runs as commands. Each command must be
// shown: it stands in a menu or tool bar band that the window shows (a menu only with a caption
// that shows some text) and itself shows a caption or a picture. A tool placed nowhere, or only
// where nobody sees it, cannot be clicked.
struct BarNeeds {
    struct Band {
        QString name;
        std::optional<BandKind> kind;  // none: any kind
        QStringList tools;             // tools that must stand in this band
    };
    // A band that starts shown and that the user hides and shows again through a tool.
    struct Switch {
        QString band;
        QString tool;
    };
    QList<Band> bands;
    QStringList commands;
    // Bands the program keeps hidden: a command standing there is not shown by them.
    QStringList hiddenBands;
    // What stands in such a band counts as shown, but not the band's own switch: once the band is
    // hidden, the way to bring it back must still be there.
    QList<Switch> switches;
};

// The first thing of `needs` that `layout` lacks, as "no band \"miView\""; empty when it holds
// them all.
QString MissingNeed(const BarLayout &layout, const BarNeeds &needs);

// Parses the text of a layout file. On a fault returns nothing and sets *error to
// "line N: what is wrong".
std::optional<BarLayout> ParseBarLayout(const QString &text, QString *error = nullptr);
