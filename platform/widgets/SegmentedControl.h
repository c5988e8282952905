#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace platform {

// A row of segments of which one is selected; a tap on another selects it and emits valueChanged().
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int selectedSegmentIndex() const;
    // By code: no signal.
    void setSelectedSegmentIndex(int index);
    int numberOfSegments() const;
    QString titleForSegmentAtIndex(int index) const;
    QWidget* segment(int index) const;
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void valueChanged(int index);

private:
    QButtonGroup* m_group;
    int m_tag = 0;
    int m_selected = -1;
};

} // namespace platform
