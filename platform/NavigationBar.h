#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

class NavigationItem;

// The bar at the top of a navigation stack: 64 points including the status strip behind it. It shows the
// top screen's item: the title view (or title) centred, the left and right items, or a back button.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void setBackgroundImage(const QPixmap& image);
    QPixmap backgroundImage() const { return m_background; }
    // An empty shadow picture removes the separator line under the bar.
    void setShadowImage(const QPixmap& image);
    bool showsShadowLine() const { return !m_shadowSet || !m_shadow.isNull(); }
    void setBarTintColor(const QColor& color);
    void setTitleColor(const QColor& color);

    void showItem(NavigationItem* item, bool withBackButton);
    QWidget* backButton() const { return m_back; }

    static constexpr int kHeight = 64;

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QPixmap m_background;
    QPixmap m_shadow;
    bool m_shadowSet = false;
    QColor m_tint = QColor(0xF8, 0xF8, 0xF8);
    QColor m_titleColor = Qt::black;
    QPointer<NavigationItem> m_item;
    QWidget* m_back = nullptr;
    QLabel* m_titleLabel = nullptr;
    QList<QPointer<QWidget>> m_shown;
    bool m_withBack = false;
};

} // namespace platform
