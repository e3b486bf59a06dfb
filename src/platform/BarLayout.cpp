/*
 * Parses bar layout text into tool and band definitions and checks a parsed layout against what
 * the program needs. The Parser reads the text one statement per line, checks each against what it
 * has built so far, and rejects the whole text at the first bad line with a line-numbered message.
 * Tools must be defined before a band places them, and every item goes into the band most recently
 * started. MissingNeed then tests required bands, kinds and tools, and whether each required
 * command can be seen in some menu or tool bar.
 */
#include "BarLayout.h"

#include <QKeySequence>
#include <QMetaEnum>
#include <QStyle>

// Returns the first exact name match; the parser rejects duplicate names, so in a parsed layout
// the match is unique.
const BarLayoutTool *BarLayout::FindTool(const QString &name) const
{
    for (const BarLayoutTool &tool : tools) {
        if (tool.name == name)
            return &tool;
    }
    return nullptr;
}

const BarLayoutBand *BarLayout::FindBand(const QString &name) const
{
    for (const BarLayoutBand &band : bands) {
        if (band.name == name)
            return &band;
    }
    return nullptr;
}

namespace {

// Whether a caption shows any text: mnemonic marks are not drawn ("&&" draws one '&'), nor are
// blanks and format characters.
bool ShowsText(const QString &caption)
{
    // Traces: "&File" skips the '&' and finds 'F', so true; a lone "&" gives false; "&&" gives
    // true, since it draws one '&'.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar ch = caption.at(i);
        if (ch == u'&') {
            // A single '&' only marks the next character as a mnemonic, and a trailing one draws
            // nothing.
            if (i + 1 >= caption.size() || caption.at(i + 1) != u'&')
                continue;
            // Skips the second '&' of the pair; `ch` is still '&', which counts as shown text.
            ++i;
        }
        if (!ch.isSpace() && ch.category() != QChar::Other_Format
            && ch.category() != QChar::Other_Control)
            return true;
    }
    return false;
}

// Why the window does not show what stands in `band` for `tool`; empty when it does.
QString WhyNotShown(const BarLayoutBand &band, const QString &tool, const BarNeeds &needs)
{
    // Checks run in order and the first reason found is returned.
    if (needs.hiddenBands.contains(band.name))
        return QStringLiteral("band \"%1\" is hidden").arg(band.name);
    if (band.kind == BandKind::Menu && !ShowsText(band.caption))
        return QStringLiteral("menu \"%1\" has no caption").arg(band.name);
    // The tool is one that hides this very band, so it stands in a band that it hides.
    for (const BarNeeds::Switch &toggle : needs.switches) {
        if (toggle.band == band.name && toggle.tool == tool)
            return QStringLiteral("band \"%1\" is the one it hides").arg(band.name);
    }
    return QString();
}

}  // namespace

QString MissingNeed(const BarLayout &layout, const BarNeeds &needs)
{
    // Each required band must exist, must have the required kind when one is given, and must hold
    // every listed tool; the first failure is returned.
    for (const BarNeeds::Band &need : needs.bands) {
        const BarLayoutBand *band = layout.FindBand(need.name);
        if (!band)
            return QStringLiteral("no band \"%1\"").arg(need.name);
        if (need.kind && band->kind != *need.kind) {
            const char *kind = *need.kind == BandKind::Menu ? "menu"
                : *need.kind == BandKind::ToolBar           ? "toolbar"
                                                            : "dock";
            return QStringLiteral("band \"%1\" is no %2 band").arg(need.name, QLatin1String(kind));
        }
        for (const QString &tool : need.tools) {
            if (!band->items.contains(tool))
                return QStringLiteral("no tool \"%1\" in band \"%2\"").arg(tool, need.name);
        }
    }
    // Dock bands are skipped because they hold only host tools, which raise no clicks.
    for (const QString &command : needs.commands) {
        QStringList why;  // for each band it stands in, why that band does not show it
        bool placed = false;
        bool shown = false;
        for (const BarLayoutBand &band : layout.bands) {
            if (band.kind == BandKind::Dock || !band.items.contains(command))
                continue;
            placed = true;
            const QString reason = WhyNotShown(band, command, needs);
            // Empty reasons are collected too, but the list is only joined when no band shows the
            // tool, and then every entry is a real reason.
            shown = shown || reason.isEmpty();
            why << reason;
        }
        if (!placed)
            return QStringLiteral("tool \"%1\" stands in no menu or tool bar").arg(command);
        if (!shown) {
            return QStringLiteral("tool \"%1\" is shown in no menu or tool bar (%2)")
                .arg(command, why.join(QLatin1String("; ")));
        }
        // The lookup guards a null result, although a parsed layout only admits tools into bands
        // after they are defined.
        const BarLayoutTool *tool = layout.FindTool(command);
        // An empty icon means the file gave no icon option or gave icon=none.
        if (tool && !ShowsText(tool->caption) && tool->icon.isEmpty())
            return QStringLiteral("tool \"%1\" shows neither a caption nor a picture").arg(command);
    }
    return QString();
}

namespace {

// "tool miNew | ..." -> "miNew | ..."; a keyword must be followed by a blank.
bool TakeKeyword(const QString &line, QLatin1String keyword, QString *rest)
{
    // The line is already trimmed, so a bare "tool" fails here and falls through as an item, which
    // then fails as an unknown tool. "toolbar" fails too, because 'b' is not a blank.
    if (line.size() <= keyword.size() || !line.startsWith(keyword) || !line.at(keyword.size()).isSpace())
        return false;
    *rest = line.mid(keyword.size()).trimmed();
    return true;
}

QStringList SplitFields(const QString &text)
{
    // "miNew | &New | key=Ctrl+N" gives three fields; a trailing '|' adds an empty one, so a '|'
    // cannot stand inside a name or caption.
    QStringList fields = text.split(QLatin1Char('|'));
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

bool IsKnownIcon(const QString &name)
{
    bool ok = false;
    // Only an exact enumerator key such as "SP_DialogSaveButton" sets `ok`.
    QMetaEnum::fromType<QStyle::StandardPixmap>().keyToValue(name.toLatin1().constData(), &ok);
    return ok;
}

bool IsValidShortcut(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Rejects an empty sequence, which is what "key=" with nothing after it gives.
    if (sequence.isEmpty())
        return false;
    // Each of the sequence's chords must be a key Qt recognises.
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown)
            return false;
    }
    return true;
}

class Parser
{
public:
    std::optional<BarLayout> Run(const QString &text, QString *error)
    {
        QString body = text;
        // Drops a leading byte order mark so that the first statement still matches its keyword.
        if (body.startsWith(QChar(0xFEFF)))
            body.remove(0, 1);
        // Splits on '\n' only; the '\r' of CRLF text is removed by the trim below.
        const QStringList lines = body.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            // Counted from 1 and including blank and comment lines, so the reported number matches
            // the file.
            lineNumber_ = i + 1;
            const QString line = lines.at(i).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (!Statement(line)) {
                // `error` may be null; the result then only tells success from failure.
                if (error)
                    *error = QStringLiteral("line %1: %2").arg(lineNumber_).arg(problem_);
                return std::nullopt;
            }
        }
        // Text with no statements yields an empty layout, which the parser accepts.
        return layout_;
    }

private:
    bool Fail(const QString &problem)
    {
        problem_ = problem;
        return false;
    }

    bool Statement(const QString &line)
    {
        QString rest;
        // Keywords are tried before items, which is why no tool name may begin with "tool " or
        // "band ".
        if (TakeKeyword(line, QLatin1String("tool"), &rest))
            return Tool(rest);
        if (TakeKeyword(line, QLatin1String("band"), &rest))
            return Band(rest);
        return Item(line);
    }

    bool Tool(const QString &rest)
    {
        const QStringList fields = SplitFields(rest);
        // A '|' inside the options makes a fourth field and fails here.
        if (fields.size() < 2 || fields.size() > 3)
            return Fail(QStringLiteral("a tool needs a name, a caption and optional options"));
        BarLayoutTool tool;
        tool.name = fields.at(0);
        tool.caption = fields.at(1);
        if (tool.name.isEmpty() || tool.caption.isEmpty())
            return Fail(QStringLiteral("a tool needs a name and a caption"));
        if (layout_.FindTool(tool.name))
            return Fail(QStringLiteral("tool \"%1\" is defined twice").arg(tool.name));
        // Options are separated by spaces only; a tab stays inside an option and makes it unknown.
        const QStringList options =
            fields.size() == 3 ? fields.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
        for (const QString &option : options) {
            // Options may repeat: a later key= or icon= replaces an earlier one.
            if (option == QLatin1String("check")) {
                tool.checkable = true;
            } else if (option == QLatin1String("host")) {
                tool.host = true;
            } else if (option.startsWith(QLatin1String("key="))) {
                tool.shortcut = option.mid(4);
                if (!IsValidShortcut(tool.shortcut))
                    return Fail(QStringLiteral("unknown shortcut \"%1\"").arg(tool.shortcut));
            } else if (option.startsWith(QLatin1String("icon="))) {
                tool.icon = option.mid(5);
                // Stored as empty, the same as giving no icon option.
                if (tool.icon == QLatin1String("none"))
                    tool.icon.clear();
                else if (!IsKnownIcon(tool.icon))
                    return Fail(QStringLiteral("unknown icon \"%1\"").arg(tool.icon));
            } else {
                return Fail(QStringLiteral("unknown tool option \"%1\"").arg(option));
            }
        }
        layout_.tools.append(tool);
        return true;
    }

    bool Band(const QString &rest)
    {
        const QStringList fields = SplitFields(rest);
        // Only the name and kind must be non-empty; an empty caption is accepted here, and
        // MissingNeed judges it for menus.
        if (fields.size() != 3 || fields.at(0).isEmpty() || fields.at(1).isEmpty())
            return Fail(QStringLiteral("a band needs a name, a kind and a caption"));
        BarLayoutBand band;
        band.name = fields.at(0);
        band.caption = fields.at(2);
        if (layout_.FindBand(band.name))
            return Fail(QStringLiteral("band \"%1\" is defined twice").arg(band.name));

        // The field is trimmed and non-empty, so the split yields at least one part and at(0)
        // exists.
        const QStringList kind = fields.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (kind.at(0) == QLatin1String("menu"))
            band.kind = BandKind::Menu;
        else if (kind.at(0) == QLatin1String("toolbar"))
            band.kind = BandKind::ToolBar;
        else if (kind.at(0) == QLatin1String("dock"))
            band.kind = BandKind::Dock;
        else
            return Fail(QStringLiteral("unknown band kind \"%1\"").arg(kind.at(0)));

        // Defaults are set before any area given in the file overrides them.
        band.area = band.kind == BandKind::Dock ? BandArea::Left : BandArea::Top;
        // "menu top" fails, and so does "toolbar top left".
        if (kind.size() > 2 || (kind.size() == 2 && band.kind == BandKind::Menu))
            return Fail(QStringLiteral("a menu has no area; a tool bar or dock has one at most"));
        if (kind.size() == 2) {
            const QString &area = kind.at(1);
            if (area == QLatin1String("top"))
                band.area = BandArea::Top;
            else if (area == QLatin1String("bottom"))
                band.area = BandArea::Bottom;
            else if (area == QLatin1String("left"))
                band.area = BandArea::Left;
            else if (area == QLatin1String("right"))
                band.area = BandArea::Right;
            else
                return Fail(QStringLiteral("unknown area \"%1\"").arg(area));
        }
        layout_.bands.append(band);
        return true;
    }

    bool Item(const QString &line)
    {
        if (layout_.bands.isEmpty())
            return Fail(QStringLiteral("\"%1\" stands before the first band").arg(line));
        // Items always attach to the band started last.
        BarLayoutBand &band = layout_.bands.last();
        if (line == QLatin1String("-")) {
            if (band.kind == BandKind::Dock)
                return Fail(QStringLiteral("a dock band holds no separator"));
            // A separator is stored as an empty item; BarControl turns it into a separator action
            // and skips it when collecting tools.
            band.items.append(QString());
            return true;
        }
        const BarLayoutTool *tool = layout_.FindTool(line);
        if (!tool)
            return Fail(QStringLiteral("unknown tool \"%1\" (tools are defined before use)").arg(line));
        // A tool may stand in several bands but only once in each.
        if (band.items.contains(line))
            return Fail(QStringLiteral("tool \"%1\" stands twice in band \"%2\"").arg(line, band.name));
        if (band.kind == BandKind::Dock) {
            if (!tool->host)
                return Fail(QStringLiteral("a dock band holds only a host tool"));
            // A dock band holds exactly one item.
            if (!band.items.isEmpty())
                return Fail(QStringLiteral("a dock band holds one host tool"));
            // The current band is empty at this point and a host tool cannot stand in any other
            // kind of band, so only another dock can match.
            for (const BarLayoutBand &other : std::as_const(layout_.bands)) {
                if (other.items.contains(line))
                    return Fail(QStringLiteral("host tool \"%1\" stands in two bands").arg(line));
            }
        } else if (tool->host) {
            return Fail(QStringLiteral("host tool \"%1\" belongs in a dock band").arg(line));
        }
        band.items.append(line);
        return true;
    }

    // Built up statement by statement; `problem_` holds the reason set by Fail.
    BarLayout layout_;
    int lineNumber_ = 0;
    QString problem_;
};

} // namespace

std::optional<BarLayout> ParseBarLayout(const QString &text, QString *error)
{
    // Uses a fresh Parser on each call, so no state carries from one text to the next.
    return Parser().Run(text, error);
}
