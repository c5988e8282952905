#pragma once

#include "platform/widgets/PageControl.h"

// A page indicator drawn with pictures: "doc_on" for the current page, "doc_off" for the others.
class MyPageControl : public platform::PageControl {
    Q_OBJECT
public:
    using platform::PageControl::PageControl;

protected:
    void paintEvent(QPaintEvent* event) override;
};
