#pragma once

#include <QObject>
#include <QVariantMap>

class QAbstractButton;
class QLabel;
class QWidget;
namespace platform {
class ImageView;
}

// The home screen's meal-energy banner: the picture of the next meal, "今天…需摄入" and the energy in kcal,
// drawn from the shown patient's meal-energy answer. Without an answer, or without its figure, it shows
// "--" for the energy; a meal the answer does not name is the meal of the hour.
class MealEnergyBanner : public QObject {
    Q_OBJECT
public:
    // The picture goes under everything else of the screen; the texts and the tap area are added later
    // (addTexts), above the reading panel.
    MealEnergyBanner(QWidget* screen, bool wide, QObject* parent = nullptr);
    void addTexts(QWidget* screen);

    // Draws an answer; an empty one is none.
    void show(const QVariantMap& answer);

    platform::ImageView* bottomBack() const { return m_bottomBack; }
    QLabel* kcalLbl() const { return m_kcalLbl; }
    QLabel* dateLbl() const { return m_dateLbl; }
    QAbstractButton* tapArea() const { return m_tapArea; }
    // The energy as shown, without its styling ("520kcal", "--kcal").
    QString energyText() const { return m_energyText; }
    QString pictureName() const { return m_pictureName; }

signals:
    void tapped();

private:
    void setPicture(const QString& name);
    void setEnergy(const QString& number);

    bool m_wide = false;
    platform::ImageView* m_bottomBack = nullptr;
    QLabel* m_kcalLbl = nullptr;
    QLabel* m_dateLbl = nullptr;
    QAbstractButton* m_tapArea = nullptr;
    QString m_energyText;
    QString m_pictureName;
};
