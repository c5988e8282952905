#pragma once

namespace measurements {

// The one short toast a measurement screen shows when a request gets no usable answer; what it shows stays.
void showNetworkToast();

} // namespace measurements
