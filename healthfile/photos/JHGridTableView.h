#pragma once

#include "healthfile/photos/JHGridTableViewCell.h"
#include "platform/WeakInterface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class ImageView;
}
class JHGridTableView;

// One tile of the photo grid: a record photo from its address, the add tile ("++imgUrl++"), or nothing
// (no address: invisible and not tappable).
class JHGridView : public QWidget {
    Q_OBJECT
public:
    explicit JHGridView(QWidget* parent = nullptr);
    static QString addTileUrl() { return QStringLiteral("++imgUrl++"); }

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    void setImageUrl(const QString& url);
    bool isAddTile() const { return m_addTile; }
    platform::ImageView* imageView() const { return m_imageView; }

signals:
    void tapped(JHGridView* tile);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::ImageView* m_imageView;
    int m_index = 0;
    bool m_addTile = false;
};

class JHGridTableViewDatasource {
public:
    virtual ~JHGridTableViewDatasource() = default;
    virtual int numberOfGrids() = 0;
    // The address of the item at that index; empty past the end.
    virtual QString imageAtIndex(int index) = 0;
};

class JHGridTableViewDelegate {
public:
    virtual ~JHGridTableViewDelegate() = default;
    virtual void gridTableView(JHGridTableView* grid, JHGridView* tile) {}
};

// The record photos, four tiles a row, each row a cell of its own.
class JHGridTableView : public QWidget, public JHGridTableViewCellDelegate {
    Q_OBJECT
public:
    explicit JHGridTableView(QWidget* parent = nullptr);

    void setDatasource(JHGridTableViewDatasource* datasource) { m_datasource.reset(datasource); }
    void setDelegate(JHGridTableViewDelegate* delegate) { m_delegate.reset(delegate); }
    void reloadData();

    static int tileWidth() { return JHGridTableViewCell::tileWidth(); }
    static int rowHeight() { return JHGridTableViewCell::rowHeight(); }
    int rowCount() const { return m_rows; }
    // Every row made so far, in order; rows past the last item stay, their tiles invisible.
    QList<JHGridTableViewCell*> cells() const;
    QList<JHGridView*> tiles() const;

    void didTapGrid(JHGridView* tile) override;

private:
    platform::WeakInterface<JHGridTableViewDatasource> m_datasource;
    platform::WeakInterface<JHGridTableViewDelegate> m_delegate;
    QList<QPointer<JHGridTableViewCell>> m_cells;
    int m_rows = 0;
};
