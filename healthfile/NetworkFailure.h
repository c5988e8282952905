#pragma once

#include <QString>

namespace healthfile {
// The one short toast the health-file screens show when a request gets no usable answer.
QString networkFailureText();
void showNetworkFailure();
} // namespace healthfile
