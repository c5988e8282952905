/*
 * Sets up the pager once, at construction: paging on, both indicators off, and a transparent
 * background.
 */
#include "measurements/meters/APScrollView.h"

APScrollView::APScrollView(QWidget* parent) : platform::ScrollView(parent) {
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(Qt::transparent);
}
