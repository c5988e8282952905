#pragma once

#include "measurements/home/LCGridData.h"

#include <QAbstractButton>

class QLabel;
namespace platform {
class ImageView;
}

// One cell of the grid: a round avatar, the name and a check mark over the "gridBG" tiling. A tap flashes
// the cell and emits clicked().
class LCGridElement : public QAbstractButton {
    Q_OBJECT
public:
    LCGridElement(const LCGridData& data, QWidget* parent = nullptr);

    const LCGridData& data() const { return m_data; }
    QLabel* label() const { return m_label; }
    platform::ImageView* checkImage() const { return m_checkImage; }
    platform::ImageView* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupFrame();

    LCGridData m_data;
    QWidget* m_mainView = nullptr;
    platform::ImageView* m_image = nullptr;
    QLabel* m_label = nullptr;
    platform::ImageView* m_checkImage = nullptr;
    bool m_flash = false;
};
