#pragma once

#include <QString>

// The one short toast the account screens show when a request gets no usable answer; what the screen shows
// stays.
QString networkFailureText();
void showNetworkFailure();
