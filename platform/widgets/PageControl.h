#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A row of dots, one per page, the current one marked. While user interaction is enabled, a tap left or
// right of the centre moves one page and emits valueChanged; while it is disabled, taps (and drags) go to
// whatever lies beneath.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int count);
    // Kept within 0 .. numberOfPages - 1; does not emit valueChanged.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);

    QColor pageIndicatorTintColor() const { return m_pageIndicatorColor; }
    void setPageIndicatorTintColor(const QColor& color);
    QColor currentPageIndicatorTintColor() const { return m_currentPageIndicatorColor; }
    void setCurrentPageIndicatorTintColor(const QColor& color);

    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }
    void setUserInteractionEnabled(bool enabled);

    QSize sizeHint() const override;

signals:
    void valueChanged(int currentPage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    bool m_pressed = false;
    QColor m_pageIndicatorColor = QColor(255, 255, 255, 90);
    QColor m_currentPageIndicatorColor = Qt::white;
};

} // namespace platform
