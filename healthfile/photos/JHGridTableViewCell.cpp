/*
 * Lays out one row of four tiles across the screen and passes each tile's tap on to the row's
 * delegate; every size comes from the screen width.
 */
#include "healthfile/photos/JHGridTableViewCell.h"

#include "healthfile/photos/JHGridTableView.h"
#include "platform/LivePointers.h"
#include "platform/Screen.h"

JHGridTableViewCell::JHGridTableViewCell(int row, QWidget* parent) : QWidget(parent), m_row(row) {
    setObjectName(QStringLiteral("gridRow"));
    const int w = tileWidth();
    resize(platform::Screen::bounds().width(), rowHeight());
    for (int column = 0; column < kColumns; ++column) {
        auto* tile = new JHGridView(this);
        tile->setIndex(row * kColumns + column);
        // Tiles sit 20 apart after a 20 margin. On a 420-wide screen the tile width is 80, so
        // column 2 starts at x 220 and is 75 tall.
        tile->setGeometry(20 + column * (w + 20), 5, w, w - 5);
        connect(tile, &JHGridView::tapped, this, [this](JHGridView* tapped) {
            if (m_delegate)
                m_delegate->didTapGrid(tapped);
        });
        m_gridViews.append(tile);
    }
}

int JHGridTableViewCell::tileWidth() {
    return (platform::Screen::bounds().width() - 100) / 4;
}

QList<JHGridView*> JHGridTableViewCell::gridViews() const {
    return platform::livePointers(m_gridViews);
}
