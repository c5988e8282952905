#pragma once

#include "platform/widgets/ScrollView.h"

// The meter guide's pager: a clear scroll view that turns a whole page per swipe and shows no indicator.
class APScrollView : public platform::ScrollView {
    Q_OBJECT
public:
    explicit APScrollView(QWidget* parent = nullptr);
};
