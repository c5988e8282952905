#pragma once

// The side-menu health file pushed on a navigation stack, made for the side menu's patient as the side menu
// makes it (30001, chosen through the session as the side menu's user switch does), talking to the loopback
// server.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/sidemenu/MDVHealthFileViewController.h"
#include "healthfile/sidemenu/SicknessOrDoseViewController.h"
#include "healthfile/sidemenu/SideMenuHistory.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/PopupPresenter.h"
#include "platform/Window.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonObject>
#include <QtTest>

namespace sidefiletest {

using testsupport::json;
using testsupport::raw;
using testsupport::Ui;

inline QString recordAction() {
    return MDVHealthFileViewController::recordAction();
}
inline QString drugsAction() {
    return MDVHealthFileViewController::drugsAction();
}
inline QString saveAction() {
    return SicknessOrDoseViewController::saveAction();
}

class SideFileFixture : public testsupport::ScreenFixture {
public:
    AppDelegate app;
    QPointer<MDVHealthFileViewController> screen;

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        platform::Application::shared().setDelegate(&app);
    }

    void startCase(const QString& sideMenuPatient = QStringLiteral("30001")) {
        ScreenFixture::startCase();
        sidemenuhistory::forgetSavedTexts();
        choosePatient(sideMenuPatient);
    }

    void endCase() {
        ScreenFixture::endCase();
        Session::current().setSideMenuUser({});
    }

    void choosePatient(const QString& patientId) {
        Session::current().setSideMenuUser(patientId.isEmpty() ? QVariantMap{} : QVariantMap{{"patientId", patientId}});
    }

    // Pushes the health file for the side menu's patient; it asks for the record at once. Without a
    // patient it asks nothing.
    void pushScreen() {
        screen = new MDVHealthFileViewController(Session::current().sideMenuPatient());
        push(screen);
    }

    // Pushes the health file and waits until its record reply is handled.
    void open(const testserver::CannedReply& record) {
        server.queueReply("GET", recordAction(), record);
        pushScreen();
        QVERIFY(server.waitForRequest("GET", recordAction()));
        QVERIFY(settle());
    }

    platform::TableViewCell* cell(int section, int row) const {
        return screen ? screen->myTableView()->cellForRowAtIndexPath(platform::IndexPath{section, row})
                      : nullptr;
    }

    // The second group's row with that title.
    platform::TableViewCell* row(const QString& title) const {
        for (int r = 1; r < 5; ++r) {
            platform::TableViewCell* c = cell(1, r);
            if (c && c->textLabel()->text() == title)
                return c;
        }
        return nullptr;
    }

    QString detailOf(const QString& title) const {
        platform::TableViewCell* c = row(title);
        return c ? c->detailTextLabel()->text() : QStringLiteral("<no row>");
    }

    bool tapRow(const QString& title) {
        platform::TableViewCell* c = row(title);
        return c && Ui::tap(c->textLabel()) && settle();
    }

    bool tapMedication() {
        platform::TableViewCell* c = cell(0, 0);
        return c && Ui::tap(c) && settle();
    }

    SicknessOrDoseViewController* editor() const { return screen ? screen->sickOrDoseVC() : nullptr; }

    platform::Button* chip(const QString& name) const {
        if (SicknessOrDoseViewController* e = editor())
            for (platform::Button* c : e->chips())
                if (c->titleForState(platform::Button::Normal) == name)
                    return c;
        return nullptr;
    }

    QStringList selectedChips() const {
        QStringList names;
        if (SicknessOrDoseViewController* e = editor())
            for (platform::Button* c : e->chips())
                if (c->isSelected())
                    names.append(c->titleForState(platform::Button::Normal));
        return names;
    }

    bool popupShown() const { return screen && screen->popup() && screen->popup()->isVisible(); }
};

} // namespace sidefiletest
