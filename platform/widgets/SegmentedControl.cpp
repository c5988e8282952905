/*
 * Builds one checkable push button per title in a gapless row and gathers them in an exclusive
 * QButtonGroup whose ids are the title indices. A click reaches the idClicked handler, which emits
 * valueChanged only when the id differs from m_selected. Setting the index by code checks the
 * button and updates m_selected without emitting. No segment is checked until one is tapped or
 * set.
 */
#include "platform/widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("segmentedControl"));
    setStyleSheet(QStringLiteral("QPushButton{border:1px solid #157EFB;color:#157EFB;background:white;"
                                 "font-size:12px;padding:0;}"
                                 "QPushButton:checked{background:#157EFB;color:white;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new QPushButton(titles[i], this);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The id is the title's index, so checkedId and button(index) both speak in segment
        // indices.
        m_group->addButton(button, i);
        row->addWidget(button);
    }
    m_group->setExclusive(true);
    // QButtonGroup has checked the tapped button already; only a change is news.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_selected)
            return;
        m_selected = id;
        emit valueChanged(id);
    });
}

int SegmentedControl::selectedSegmentIndex() const {
    // Returns -1 while no button is checked, as right after construction.
    return m_group->checkedId();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An index with no button leaves the selection unchanged.
    if (QAbstractButton* button = m_group->button(index)) {
        button->setChecked(true);
        // Keeping m_selected in step means a later tap on this same segment emits nothing.
        m_selected = index;
    }
}

int SegmentedControl::numberOfSegments() const {
    return int(m_group->buttons().size());
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const {
    QAbstractButton* button = m_group->button(index);
    return button ? button->text() : QString();
}

QWidget* SegmentedControl::segment(int index) const {
    // An unknown index yields nullptr.
    return m_group->button(index);
}

} // namespace platform
