/*
 * Paints the page control as a centred row of 7-point dot pictures, 16 points apart, using
 * "doc_on" for the current page and "doc_off" for the rest.
 */
#include "measurements/home/MyPageControl.h"

#include "platform/Image.h"

#include <QPainter>

namespace {
constexpr int kDot = 7;
constexpr int kPitch = 16;
} // namespace

void MyPageControl::paintEvent(QPaintEvent*) {
    if (numberOfPages() <= 0)
        return;
    QPainter painter(this);
    // The row is 16 points per gap plus one dot: 3 pages make 2*16 + 7 = 39 points.
    const int rowWidth = (numberOfPages() - 1) * kPitch + kDot;
    const int left = (width() - rowWidth) / 2;
    const int top = (height() - kDot) / 2;
    const QPixmap on = platform::Image::named(QStringLiteral("doc_on"), QSize(kDot, kDot));
    const QPixmap off = platform::Image::named(QStringLiteral("doc_off"), QSize(kDot, kDot));
    for (int i = 0; i < numberOfPages(); ++i)
        painter.drawPixmap(QRect(left + i * kPitch, top, kDot, kDot), i == currentPage() ? on : off);
}
