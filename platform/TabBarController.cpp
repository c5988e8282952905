/*
 * Shows one child controller's view at a time above a bar of flat buttons, one button per tab.
 * m_tabs holds guarded pointers and m_selected indexes into it. rebuildBar() recreates the buttons
 * from m_tabs, and layoutContent() places the bar at the bottom and the selected view above it,
 * again on every resize through the event filter. Changing the selection moves the appearance from
 * the old tab to the new one.
 */
#include "platform/TabBarController.h"

#include "platform/LivePointers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace platform {

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

void TabBarController::loadView() {
    auto* v = new QWidget;
    v->setAutoFillBackground(true);
    v->installEventFilter(this);
    setView(v);
    m_bar = new QWidget(v);
    m_bar->setObjectName(QStringLiteral("systemTabBar"));
    m_bar->setStyleSheet(QStringLiteral("#systemTabBar{background:#F8F8F8;border-top:1px solid #DEE5EA;}"));
    new QHBoxLayout(m_bar);
    rebuildBar();
}

QWidget* TabBarController::tabBar() {
    view();
    return m_bar;
}

void TabBarController::rebuildBar() {
    // Before loadView() there is no bar to fill, and loadView() calls this once the bar exists.
    if (!m_bar)
        return;
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto* b = new QPushButton(m_tabs[i] ? m_tabs[i]->title() : QString(), m_bar);
        b->setFlat(true);
        // Each button captures its index i, which is why the bar is rebuilt whenever m_tabs
        // changes.
        connect(b, &QPushButton::clicked, this, [this, i] { setSelectedIndex(i); });
        layout->addWidget(b);
    }
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers, int initialIndex) {
    ViewController* previous = selectedViewController();
    QList<ViewController*> old = viewControllers();
    m_tabs.clear();
    for (ViewController* c : controllers) {
        // Null and repeated controllers are dropped, so {a, null, a, b} gives two tabs and
        // initialIndex counts in that filtered list.
        if (!c || m_tabs.contains(c))
            continue;
        c->setParentViewController(this);
        m_tabs.append(c);
        old.removeAll(c);
    }
    rebuildBar();
    // Resetting the index makes setSelectedIndex() below proceed even when the same index is
    // chosen again, and keeps it from hiding the previous tab a second time.
    m_selected = -1;
    const bool selects = initialIndex >= 0 && initialIndex < m_tabs.size();
    // The tab shown so far leaves unless it is the one selected again.
    if (previous && (!selects || m_tabs[initialIndex] != previous)) {
        if (previous->isAppeared())
            previous->setAppeared(false, false);
        if (previous->isViewLoaded())
            previous->view()->hide();
    }
    if (selects)
        setSelectedIndex(initialIndex);
    // Only the controllers no longer listed remain in old, because kept ones were removed from it
    // above.
    for (ViewController* c : old)
        c->releaseLater();
}

QList<ViewController*> TabBarController::viewControllers() const {
    return livePointers(m_tabs);
}

ViewController* TabBarController::selectedViewController() const {
    return (m_selected >= 0 && m_selected < m_tabs.size()) ? m_tabs[m_selected].data() : nullptr;
}

void TabBarController::setSelectedIndex(int index) {
    // Out-of-range indexes and tabs whose controller is gone are ignored.
    if (index < 0 || index >= m_tabs.size() || !m_tabs[index])
        return;
    if (index == m_selected)
        return;
    ViewController* previous = selectedViewController();
    m_selected = index;
    ViewController* next = m_tabs[index];
    QWidget* v = view();
    if (previous) {
        if (previous->isAppeared())
            previous->setAppeared(false, false);
        if (previous->isViewLoaded())
            previous->view()->hide();
    }
    QWidget* nv = next->view();
    if (nv->parentWidget() != v)
        nv->setParent(v);
    layoutContent();
    nv->show();
    // The child appears only while this controller has appeared; otherwise setAppeared() passes
    // the appearance on later.
    if (isAppeared())
        next->setAppeared(true, false);
    emit selectionChanged(index);
}

void TabBarController::setTabBarHidden(bool hidden) {
    m_barHidden = hidden;
    layoutContent();
}

void TabBarController::layoutContent() {
    if (!isViewLoaded())
        return;
    QWidget* v = view();
    const int barH = m_barHidden ? 0 : kBarHeight;
    // The bar keeps its place even when hidden; only the content height changes, so a 568-high
    // view gives the content 519 with the bar and 568 without it.
    m_bar->setGeometry(0, v->height() - kBarHeight, v->width(), kBarHeight);
    m_bar->setVisible(!m_barHidden);
    if (ViewController* c = selectedViewController())
        c->view()->setGeometry(0, 0, v->width(), v->height() - barH);
}

void TabBarController::setAppeared(bool appeared, bool animated) {
    if (appeared == isAppeared())
        return;
    ViewController::setAppeared(appeared, animated);
    if (ViewController* c = selectedViewController()) {
        if (appeared)
            layoutContent();
        c->setAppeared(appeared, animated);
    }
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return false;
}

} // namespace platform
