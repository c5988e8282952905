#pragma once

#include "platform/TextField.h"

#include <QPointer>
#include <QWidget>

class MYImageView;
class MYLabel;
class MYTextField;

// One input row of a form built in code: a picture or a caption at the left and a text field. Each
// builder adds new parts beside any earlier ones; the getters give the newest.
class ImportView : public QWidget, public platform::TextFieldDelegate {
    Q_OBJECT
public:
    explicit ImportView(QWidget* parent = nullptr);

    // A field filling the row less 10 on each side, left-aligned, for digits.
    void setFrame(const QRectF& frame, const QString& placeholder);
    // A caption 80 wide and a right-aligned field after it.
    void setFrame(const QRectF& frame, const QString& leftText, const QString& placeholder);
    // A picture of 0.4 of the height and a field after it, on a clear row.
    void setFrame(const QRectF& frame, const QPixmap& leftImage, const QString& placeholder);

    void setCorner();
    void setMyCorner();

    QString text() const;
    void setText(const QString& text);
    MYTextField* textField() const;
    MYLabel* leftLabel() const;
    MYImageView* leftImageView() const;

    void setSecureText(bool secure);
    void setKeyboardType(Qt::InputMethodHints keyboard);
    void setFont(const QFont& font);

    // Not called by the row itself; kept for whoever builds the form.
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
    QObject* delegate() const { return m_delegate; }

    qreal cornerRadius() const { return m_cornerRadius; }
    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    QColor backgroundColor() const { return m_background; }

    bool textFieldShouldReturn(platform::TextField* field) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MYTextField* addTextField(const QRectF& frame, const QString& placeholder);
    void applyClip();

    QPointer<MYImageView> m_leftImageView;
    QPointer<MYLabel> m_leftLabel;
    QPointer<MYTextField> m_rightTextField;
    QPointer<QObject> m_delegate;
    QColor m_background = Qt::white;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
};
