#pragma once

#include "core/sidemenu/SideMenuScreens.h"
#include "platform/ViewController.h"

#include <QPointer>

class QLabel;
class QMovie;
namespace platform {
class Button;
}

// How to measure with the blood-pressure ("BP") or the glucose meter (anything else): two instruction
// lines, an animation of the measurement, and a link to the maker's site.
class MDVHowMeasureVC : public platform::ViewController, public ReadingKindScreen {
    Q_OBJECT
public:
    static QString makerSite() { return QStringLiteral("http://www.medrova.com.cn"); }

    explicit MDVHowMeasureVC(QObject* parent = nullptr);

    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& typeStr) override { m_typeStr = typeStr; }
    // The animation shown ("show" or "howBG").
    QString animationName() const { return m_animationName; }
    QLabel* animationView() const { return m_showWebView; }

    void backButtonAction();
    void netButtonAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showGuide();
    void loadAnimation(const QString& name);

    QString m_typeStr;
    QString m_animationName;
    QLabel* m_mainTitleLabel = nullptr;
    QLabel* m_mainTitleLabel2 = nullptr;
    QLabel* m_showWebView = nullptr;
    QMovie* m_movie = nullptr;
};
