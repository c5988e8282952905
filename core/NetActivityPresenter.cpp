/*
 * Wires YMNetLib's signals to YMUIUtil's progress view and to the no-network alert, at most once
 * per process. The connections use the UI object as context, so they end with it.
 */
#include "core/NetActivityPresenter.h"

#include "core/NetworkProbe.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"

void NetActivityPresenter::install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    YMNetLib& client = YMNetLib::getInstance();
    YMUIUtil& ui = YMUIUtil::getInstance();
    QObject::connect(&client, &YMNetLib::requestStarted, &ui, [&ui](const NetRequest&, const QString& title) {
        // Hiding first replaces any view still up, so overlapping requests show only the newest
        // title.
        ui.hideLoadingView();
        ui.showLoadingWithTitle(title);
    });
    QObject::connect(&client, &YMNetLib::networkUnreachable, &ui, &NetworkProbe::showNoNetworkAlert);
    // The view goes before a failure reaches its screen, and only after a success's screen has handled it.
    QObject::connect(&client, &YMNetLib::answerAboutToBeHanded, &ui, [&ui](const NetRequest&, bool succeeded) {
        if (!succeeded)
            ui.hideLoadingView();
    });
    QObject::connect(&client, &YMNetLib::answerHanded, &ui, [&ui](const NetRequest&, bool succeeded) {
        if (succeeded)
            ui.hideLoadingView();
    });
}
