#pragma once

#include "core/CDBaseVC.h"

#include <QPointer>

namespace platform {
class Button;
class SegmentedControl;
class TextField;
} // namespace platform

// "创建房间": the form that creates a voice room (name, optional password of up to 8 characters, voice
// mode, automatic deletion, closing when the creator leaves, joining at once). With joining at once the room
// screen creates the room; otherwise the form creates it and goes back to the list.
class RoomNameViewController : public CDBaseVC {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 50;
    static constexpr int kPasswordLimit = 8;

    explicit RoomNameViewController(QObject* parent = nullptr);

    // The screen the room screen goes back to (the list); not owned.
    void setBackView(platform::ViewController* screen) { m_backView = screen; }
    platform::ViewController* backView() const { return m_backView; }

    void createCharRoom();

    int iVoiceMod() const { return m_iVoiceMod; }
    int bAutoDelete() const { return m_bAutoDelete; }
    bool isAutoClose() const { return m_isAutoClose; }
    bool isAutoJoin() const { return m_isAutoJoin; }
    platform::TextField* nameTextField() const { return m_nameTextField; }
    platform::TextField* pwdTextField() const { return m_pwdTextField; }

    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void segmentAction(platform::SegmentedControl* control, int index);
    // Flips a check box's tag (its state) and picture; returns the new state.
    static bool flipCheckBox(platform::Button* box);

    QPointer<platform::TextField> m_nameTextField;
    QPointer<platform::TextField> m_pwdTextField;
    QPointer<platform::ViewController> m_backView;
    int m_iVoiceMod = 2;
    int m_bAutoDelete = 1;
    bool m_isAutoClose = true;
    bool m_isAutoJoin = false;
    int m_square = 30;
};
