#pragma once

#include "platform/WeakInterface.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class JHGridView;

class JHGridTableViewCellDelegate {
public:
    virtual ~JHGridTableViewCellDelegate() = default;
    virtual void didTapGrid(JHGridView* tile) = 0;
};

// One row of the photo grid: four tiles in column order, the tile of column c standing for the item at
// row x 4 + c. A tapped tile goes to the delegate (the grid). The row keeps its tiles for good; the grid
// fills them.
class JHGridTableViewCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    explicit JHGridTableViewCell(int row, QWidget* parent = nullptr);

    // The row of the grid this cell stands for.
    int indexPath() const { return m_row; }
    QList<JHGridView*> gridViews() const;
    void setDelegate(JHGridTableViewCellDelegate* delegate) { m_delegate.reset(delegate); }

    static int tileWidth();
    static int rowHeight() { return tileWidth() + 10; }

private:
    int m_row;
    QList<QPointer<JHGridView>> m_gridViews;
    platform::WeakInterface<JHGridTableViewCellDelegate> m_delegate;
};
