#pragma once

// The health file at the root of a navigation stack, talking to the loopback server as the account's own
// user one, made for its patient 20001 unless a case hands it another.
#include "core/Patient.h"
#include "healthfile/FileViewController.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/popups/GroupPopup.h"
#include "healthfile/tree/BDDynamicTree.h"
#include "healthfile/tree/BDDynamicTreeCell.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "platform/widgets/TableView.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace healthfiletest {

using testsupport::json;
using testsupport::raw;

class HealthFileFixture : public testsupport::ScreenFixture {
public:
    QPointer<FileViewController> screen;

    static Patient userOne() { return Patient{QStringLiteral("20001"), QStringLiteral("王建国"), {}}; }

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerHealthFileScreens();
    }

    void startCase() {
        ScreenFixture::startCase();
        // Opening any group asks for the record photos.
        server.setDefaultReply("GET", BDDynamicTree::photoListPath(), raw(R"({"success":1,"patientImgList":[]})"));
        server.setDefaultReply("GET", FileViewController::historyPath(), raw(R"({"success":1,"history":[]})"));
    }

    // Opens the health file for the patient with this record reply and waits until it is handled.
    void open(const testserver::CannedReply& record, const Patient& patient = userOne()) {
        server.queueReply("GET", FileViewController::recordPath(), record);
        screen = new FileViewController(patient);
        show(screen);
        QVERIFY(server.waitForRequest("GET", FileViewController::recordPath()));
        QVERIFY(settle());
    }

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
