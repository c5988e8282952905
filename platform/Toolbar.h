#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// A bar of items; the keyboard toolbar ("完成" on the right) is its most common use.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    void addFlexibleSpace();
    QWidget* addItem(const QString& title, std::function<void()> action);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
