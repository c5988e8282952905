#pragma once

// The health file at the root of a navigation stack in a 320 x 568 window, talking to the loopback server
// as the account's own user one (patient 20001).
#include "core/UserModel.h"
#include "healthfile/FileViewController.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/popups/GroupPopup.h"
#include "healthfile/tree/BDDynamicTree.h"
#include "healthfile/tree/BDDynamicTreeCell.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "platform/widgets/TableView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace healthfiletest {

inline testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline testserver::CannedReply raw(const QByteArray& body) {
    return testserver::CannedReply::json(body);
}

class HealthFileFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    QPointer<FileViewController> screen;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
        registerHealthFileScreens();
    }

    void startCase() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        // Opening any group asks for the record photos.
        server.setDefaultReply("GET", BDDynamicTree::photoListPath(), raw(R"({"success":1,"patientImgList":[]})"));
        server.setDefaultReply("GET", FileViewController::historyPath(), raw(R"({"success":1,"history":[]})"));
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"},
                                                        {"patientId1", "20001"},
                                                        {"patientId2", "20002"},
                                                        {"patientName", "王建国"}});
    }

    void endCase() {
        settle();
        window.reset();
        nav = nullptr;
        testsupport::Ui::processEvents();
    }

    void show(platform::ViewController* root) {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        testsupport::Ui::processEvents();
    }

    // Opens the health file with this record reply and waits until it is handled.
    void open(const testserver::CannedReply& record) {
        server.queueReply("GET", FileViewController::recordPath(), record);
        screen = new FileViewController;
        show(screen);
        QVERIFY(server.waitForRequest("GET", FileViewController::recordPath()));
        QVERIFY(settle());
    }

    bool settle() {
        return testsupport::Ui::waitFor([] { return !testsupport::Ui::progressShown(); }) &&
               (testsupport::Ui::processEvents(), true);
    }

    platform::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }

    BDDynamicTree* tree() const { return screen ? screen->dynamicTreeView() : nullptr; }

    int rowOf(const QString& name) const {
        const QList<BDDynamicTreeNode*> rows = tree()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i)->name == name)
                return i;
        return -1;
    }

    BDDynamicTreeCell* cell(const QString& name) {
        const int row = rowOf(name);
        if (row < 0)
            return nullptr;
        platform::TableView* table = tree()->tableView();
        table->scrollToRowAtIndexPath(platform::IndexPath{0, row}, platform::TableView::ScrollPosition::Middle);
        testsupport::Ui::processEvents();
        return qobject_cast<BDDynamicTreeCell*>(table->cellForRowAtIndexPath(platform::IndexPath{0, row}));
    }

    // Taps the row with that title, as a person would, and waits for what it asked of the server.
    bool tapRow(const QString& name) {
        BDDynamicTreeCell* row = cell(name);
        return row && testsupport::Ui::tap(row->labelTitle()) && settle();
    }

    QString valueOf(const QString& name) {
        BDDynamicTreeCell* row = cell(name);
        return row && row->detailLbl()->isVisible() ? row->detailLbl()->text() : QStringLiteral("<none>");
    }

    GroupPopup* popup() const { return screen ? screen->popup() : nullptr; }

    QStringList selectedChips() const {
        QStringList texts;
        if (GroupPopup* p = popup())
            for (platform::Button* chip : p->chips())
                if (chip->isSelected())
                    texts.append(chip->titleForState(platform::Button::Normal));
        return texts;
    }

    bool tapChip(const QString& text) {
        GroupPopup* p = popup();
        if (!p)
            return false;
        for (platform::Button* chip : p->chips())
            if (chip->titleForState(platform::Button::Normal) == text)
                return testsupport::Ui::tap(chip);
        return false;
    }
};

} // namespace healthfiletest
