/*
 * Lays out photo tiles four to a row, one cell per row, and passes tile taps on to a delegate.
 * reloadData asks the data source for a count and for an image URL per tile index. Cells are added
 * as rows grow but are never removed, and tiles past the data are hidden by an empty URL. A tile
 * whose URL equals addTileUrl() shows a local "add" image instead of loading one.
 */
#include "healthfile/photos/JHGridTableView.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LivePointers.h"

#include <QMouseEvent>

JHGridView::JHGridView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gridTile"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#gridTile{border:1px solid white;}"));
    m_imageView = new platform::ImageView(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
}

void JHGridView::setImageUrl(const QString& url) {
    m_addTile = url == addTileUrl();
    // The image view is sized to the tile on every call, so it follows a tile resized after
    // construction.
    m_imageView->setGeometry(rect());
    if (url.isEmpty()) {
        m_imageView->setImageURL(QString());
        m_imageView->setImage(QPixmap());
        hide();
        return;
    }
    show();
    if (m_addTile) {
        m_imageView->setImage(platform::Image::named(QStringLiteral("ic_and"), size()));
    } else {
        m_imageView->setImage(QPixmap());
        m_imageView->setImageURL(url);
    }
}

void JHGridView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release outside the tile, after a drag off it, emits nothing.
    if (rect().contains(event->position().toPoint()))
        emit tapped(this);
}

JHGridTableView::JHGridTableView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gridTableView"));
}

QList<JHGridTableViewCell*> JHGridTableView::cells() const {
    return platform::livePointers(m_cells);
}

QList<JHGridView*> JHGridTableView::tiles() const {
    QList<JHGridView*> list;
    for (JHGridTableViewCell* cell : cells())
        list.append(cell->gridViews());
    return list;
}

void JHGridTableView::didTapGrid(JHGridView* tile) {
    if (m_delegate)
        m_delegate->gridTableView(this, tile);
}

void JHGridTableView::reloadData() {
    const int count = m_datasource ? qMax(0, m_datasource->numberOfGrids()) : 0;
    // This is the count divided by four, rounded up: 9 items need (9+3)/4 = 3 rows, and 0 items
    // need none.
    m_rows = (count + 3) / 4;
    // Every row keeps its own cell; tiles past the last item stay invisible.
    while (m_cells.size() < m_rows) {
        auto* cell = new JHGridTableViewCell(int(m_cells.size()), this);
        cell->move(0, cell->indexPath() * rowHeight());
        cell->setDelegate(this);
        cell->show();
        m_cells.append(cell);
    }
    for (JHGridTableViewCell* cell : cells()) {
        const bool inRows = cell->indexPath() < m_rows;
        for (JHGridView* tile : cell->gridViews())
            tile->setImageUrl(inRows && m_datasource ? m_datasource->imageAtIndex(tile->index()) : QString());
    }
}
