#pragma once

#include <QWidget>

class QLabel;

// The recording level: a microphone with up to seven bars for how loud the voice is, and the hint below
// it ("手指上划,取消发送" / "松开手指,取消发送"). Each level has the name of its picture,
// "press_speak_icon_07" (quietest) to "press_speak_icon_01" (loudest); the pictures are drawn here.
class RecordingLevelView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 150;

    explicit RecordingLevelView(QWidget* parent = nullptr);

    // The picture for an amplitude between 0 and 1.
    static QString imageNameForAmplitude(double amplitude);
    void setAmplitude(double amplitude);
    QString imageName() const { return m_imageName; }
    // How many bars the shown picture has (1 .. 7).
    int bars() const;

    QLabel* hintLabel() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageName;
    QLabel* m_hint = nullptr;
};
