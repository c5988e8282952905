#pragma once

#include "platform/widgets/SwipeMenuCell.h"

#include <QPointer>

class QLabel;
namespace platform {
class ImageView;
}

// A row of the list of my medications: the drug's picture, its name, an orange origin hint for plans
// someone else added, and an arrow; swiped left it offers delete.
class AddedCell : public platform::SwipeMenuCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 84;
    static constexpr int kNameMaxWidth = 120;

    explicit AddedCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    // An empty address keeps the placeholder; an empty hint hides the orange label.
    void setObject(const QString& pictureUrl, const QString& name, const QString& hint);

    platform::ImageView* thumbView() const { return m_thumbView; }
    QLabel* title() const { return m_title; }
    QLabel* hit() const { return m_hit; }

private:
    platform::ImageView* m_thumbView;
    QLabel* m_title;
    QLabel* m_hit;
    QString m_pictureUrl;
};
