#pragma once
// What a grabbed widget shows behind its texts, and how well a text colour stands out from it:
// contrast as the web's accessibility guidelines measure it (relative luminance); where an edit
// grid draws its header cells; a dark palette of the kind dark desktop themes give the program.
#include "EditGrid.h"

#include <QAbstractButton>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <cmath>

inline double RelativeLuminance(const QColor &c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The least contrast that body text needs.
constexpr double ReadableContrast = 4.5;

// A widget as painted, and the pixels of an area of it in the widget's own coordinates.
class Painted {
public:
    explicit Painted(QWidget *widget) : image_(widget->grab().toImage()) {}

    // The background of each pixel row of `area`, its top and bottom 2 pixels left out: the colour
    // 2 pixels inside its left edge, where no text of the area reaches (a text is drawn inside
    // margins, centred or after the start).
    QList<QColor> rowBackgrounds(const QRect &area) const
    {
        const qreal scale = image_.devicePixelRatio();
        const int x = qRound((area.left() + 2) * scale);
        const int top = qRound((area.top() + 2) * scale),
                  bottom = qRound((area.bottom() - 2) * scale);
        QList<QColor> rows;
        for (int y = top; y <= bottom; ++y)
            rows << QColor(image_.pixel(x, y));
        return rows;
    }

    // The lowest contrast of `text` against the background of any row of `area`; 0 for an
    // area that shows nothing.
    double worstContrast(const QRect &area, const QColor &text) const
    {
        const QList<QColor> rows = rowBackgrounds(area);
        double worst = rows.isEmpty() ? 0 : ContrastRatio(text, rows.first());
        for (const QColor &back : rows)
            worst = qMin(worst, ContrastRatio(text, back));
        return worst;
    }

private:
    QImage image_;
};

// Where a header cell or a row label is drawn, in the grid's coordinates.
inline QRect HeaderCellRect(EditGrid *grid, int row, int col)
{
    if (row == 0 && col == 0) {
        const auto *corner =
            grid->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        return corner ? corner->geometry() : QRect();
    }
    QHeaderView *header = row == 0 ? grid->horizontalHeader() : grid->verticalHeader();
    const int section = row == 0 ? col - 1 : row - 1;
    const QPoint at = row == 0 ? QPoint(header->sectionViewportPosition(section), 0)
                               : QPoint(0, header->sectionViewportPosition(section));
    const QSize size = row == 0 ? QSize(header->sectionSize(section), header->height())
                                : QSize(header->width(), header->sectionSize(section));
    return QRect(header->viewport()->mapTo(grid, at), size);
}

// Light texts on dark greys, with a blue selection.
inline QPalette DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Light, QColor(0x5A, 0x5A, 0x5A));
    p.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
    return p;
}
