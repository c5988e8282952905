#include "healthfile/photos/JHGridTableView.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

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
    if (rect().contains(event->position().toPoint()))
        emit tapped(this);
}

JHGridTableView::JHGridTableView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gridTableView"));
}

int JHGridTableView::tileWidth() {
    return (platform::Screen::bounds().width() - 100) / 4;
}

QList<JHGridView*> JHGridTableView::tiles() const {
    QList<JHGridView*> list;
    for (const auto& tile : m_tiles)
        if (tile)
            list.append(tile);
    return list;
}

void JHGridTableView::reloadData() {
    const int count = m_datasource ? qMax(0, m_datasource->numberOfGrids()) : 0;
    m_rows = (count + 3) / 4;
    const int w = tileWidth();
    // Every row has its four tiles; tiles past the last item stay invisible.
    while (m_tiles.size() < m_rows * 4) {
        auto* tile = new JHGridView(this);
        const int index = int(m_tiles.size());
        tile->setIndex(index);
        tile->setGeometry(20 + (index % 4) * (w + 20), (index / 4) * rowHeight() + 5, w, w - 5);
        connect(tile, &JHGridView::tapped, this, [this](JHGridView* tapped) {
            if (m_delegate)
                m_delegate->gridTableView(this, tapped);
        });
        m_tiles.append(tile);
    }
    for (const auto& tile : m_tiles) {
        if (!tile)
            continue;
        const bool inRows = tile->index() < m_rows * 4;
        tile->setImageUrl(inRows && m_datasource ? m_datasource->imageAtIndex(tile->index()) : QString());
    }
}
