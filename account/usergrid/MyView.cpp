/*
 * Builds one grid tile. The tile itself is a button that shows the model's icon. Its name label
 * and a download button are created in the parent widget, just beneath the tile's frame, and are
 * deleted with the tile. setModel stores the model and redraws the icon and name. Tapping the
 * download button changes its title once and then runs the stored block.
 */
#include "account/usergrid/MyView.h"

#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace {
const QString kInstalled = QStringLiteral("已安装");
}

MyView::MyView(const QRect& frame, const Model& model, std::function<void()> myButtonBlock, QWidget* parent)
    : platform::Button(parent), m_myButtonBlock(std::move(myButtonBlock)), m_model(model) {
    setGeometry(frame);
    // Sizes follow the tile width. With w = 80 the icon is 40 square at x 20, the name sits at y +
    // 58, and the button sits at y + 70, 60 wide.
    const int w = frame.width();
    const int iconBottom = w / 2;
    m_imageView = new platform::ImageView(this);
    m_imageView->setObjectName(QStringLiteral("tileIcon"));
    m_imageView->setGeometry(w / 4, 0, w / 2, w / 2);
    m_imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);

    // A Qt child would be cut off at the tile's edge: the name and the button are the parent's.
    m_label = new QLabel(parent);
    m_label->setObjectName(QStringLiteral("tileName"));
    m_label->setGeometry(frame.x(), frame.y() + iconBottom + 18, w, 16);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("font-size:13px;background:transparent;"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_button = new platform::Button(parent);
    m_button->setObjectName(QStringLiteral("tileButton"));
    m_button->setGeometry(frame.x() + 10, frame.y() + iconBottom + 30, w - 20, 20);
    m_button->setBackgroundImage(platform::Image::named(QStringLiteral("buttongreen")));
    m_button->setBackgroundImage(platform::Image::named(QStringLiteral("buttongreen_highlighted")),
                                 platform::Button::Highlighted);
    m_button->setTitle(QStringLiteral("下载"));
    m_button->setTitleFontSize(13);
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_button, &platform::Button::clicked, this, &MyView::tapButton);

    // setModel runs after the label exists, because it writes the name into it.
    setModel(model);
    m_label->show();
    m_button->show();
}

// The label and button are the parent's children, so the tile deletes them itself. The guarded
// pointers give null if the parent has already deleted them.
MyView::~MyView() {
    delete m_label.data();
    delete m_button.data();
}

void MyView::setModel(const Model& model) {
    m_model = model;
    m_imageView->setImage(platform::Image::named(model.icon()));
    m_label->setText(model.name());
}

void MyView::tapButton() {
    // The normal-state title serves as the once-only flag. After the first call it reads "已安装",
    // and later calls return before the block runs.
    if (m_button->titleForState(platform::Button::Normal) == kInstalled)
        return;
    m_button->setTitle(kInstalled);
    if (m_myButtonBlock)
        m_myButtonBlock();
}

platform::ImageView* MyView::imageView() const { return m_imageView; }
QLabel* MyView::label() const { return m_label; }
platform::Button* MyView::button() const { return m_button; }
