#include "account/AccountScreens.h"

#include "account/login/MDVLoginViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MDVLoginViewController"),
                                   [] { return new MDVLoginViewController; });
}
