#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

class TableView;

// Pull-to-refresh for a TableView: pulling the content down by the trigger height or more and letting go
// starts refreshing and emits valueChanged(); the owner calls endRefreshing() when its load is over. The
// control shows its title in the gap above the pulled content.
class RefreshControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTriggerHeight = 60;

    // Lives on the table, as its child.
    explicit RefreshControl(TableView* table);

    bool isRefreshing() const { return m_refreshing; }
    // By code: no signal.
    void beginRefreshing();
    void endRefreshing();

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void dragEnding();

    TableView* m_table;
    bool m_refreshing = false;
    QString m_title;
    QColor m_tint = Qt::gray;
};

} // namespace platform
