#pragma once

// The one short toast the content screens show when a request gets no usable answer; what is shown stays.
void showContentNetworkFailure();
