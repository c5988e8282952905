#pragma once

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

// The record photos, four tiles a row.
class JHGridTableView : public QWidget {
    Q_OBJECT
public:
    explicit JHGridTableView(QWidget* parent = nullptr);

    void setDatasource(JHGridTableViewDatasource* datasource) { m_datasource.reset(datasource); }
    void setDelegate(JHGridTableViewDelegate* delegate) { m_delegate.reset(delegate); }
    void reloadData();

    static int tileWidth();
    static int rowHeight() { return tileWidth() + 10; }
    int rowCount() const { return m_rows; }
    QList<JHGridView*> tiles() const;

private:
    platform::WeakInterface<JHGridTableViewDatasource> m_datasource;
    platform::WeakInterface<JHGridTableViewDelegate> m_delegate;
    QList<QPointer<JHGridView>> m_tiles;
    int m_rows = 0;
};
