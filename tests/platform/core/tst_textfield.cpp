// The text field asks its delegate before any edit the person makes, tells it of return, and shows its
// input-accessory bar while it is edited.
#include "platform/TextField.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/Toolbar.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/widgets/TableViewDataSource.h"
#include "tests/support/platform/Finger.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QtTest>

#include <memory>

using platform::TextField;
using testsupport::Ui;

namespace {

// Records every edit question as "start,length,replacement" and counts return, begin and end
// calls, so a case can check both what the field asked and how often. Its answer follows rule: "no
// digits" refuses any replacement holding a digit, "no erasing" refuses an empty replacement (a
// pure deletion), and any other value allows all.
class Judge : public QObject, public platform::TextFieldDelegate {
public:
    QString rule; // "allow", "no digits", "no erasing"
    // Appended to before the answer is chosen, so refused edits are recorded too; the edit cases
    // compare only the last entry.
    QStringList asked;
    int returns = 0;
    // Counted per call, so a case that begins editing twice expects 2.
    int began = 0;
    int ended = 0;

    bool textFieldShouldChangeCharacters(TextField*, int start, int length,
                                         const QString& replacement) override {
        asked.append(QString("%1,%2,%3").arg(start).arg(length).arg(replacement));
        // The pattern [0-9] matches only the ASCII digits, so "中文" passes under "no digits" while
        // "12" is refused.
        if (rule == QLatin1String("no digits"))
            return !replacement.contains(QRegularExpression("[0-9]"));
        if (rule == QLatin1String("no erasing"))
            return !replacement.isEmpty();
        return true;
    }
    // Always answers true; returnAsksTheDelegate checks that the field still stays in editing
    // afterwards.
    bool textFieldShouldReturn(TextField*) override {
        ++returns;
        return true;
    }
    void textFieldDidBeginEditing(TextField*) override { ++began; }
    void textFieldDidEndEditing(TextField*) override { ++ended; }
};

// A long list whose second row holds a field.
class FormRows : public QObject, public platform::TableViewDataSource {
public:
    // Holds the field made most recently for row 1, since each request for that row's cell builds
    // a new one; the QPointer reads null once that cell is deleted.
    QPointer<TextField> field;
    // Thirty rows make the list long enough that the table cases expect it to scroll under a drag.
    int numberOfRowsInSection(platform::TableView*, int) override { return 30; }
    // Each call returns a new cell; only row 1 gets a field, at (10, 7) in its content view, 200
    // by 30.
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& at) override {
        auto* cell = new platform::TableViewCell;
        if (at.row == 1) {
            field = new TextField(cell->contentView());
            field->setGeometry(10, 7, 200, 30);
        }
        return cell;
    }
};

} // namespace

// Each case starts from a navigation stack whose top screen holds one field with a fresh Judge as
// its delegate; the window fixture closes the window after every case.
class TextFieldTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    platform::NavigationController* nav = nullptr;
    // A QPointer, so a case can check that the field is gone after its screen is popped, and so
    // placeField can swap it for one in another holder.
    QPointer<TextField> field;
    // Replaced in init, so the rule starts empty and every counter at zero for each case.
    std::unique_ptr<Judge> judge;

    // A pushed screen holding one field.
    void pushFormScreen() {
        // Pushed without animation over the navigation root, so a pop in the bar case has a screen
        // to go back to.
        auto* form = new platform::ViewController;
        nav->pushViewController(form, false);
        field = new TextField(form->view());
        field->setObjectName("field");
        field->setGeometry(10, 10, 200, 30);
        field->show();
        // The form's field is set up at (10, 10), 200 by 30, and answers to the Judge before any
        // case touches it.
        field->setDelegate(judge.get());
    }

    // Centre of the caret rectangle the field reports to input methods, in field coordinates;
    // callers map it to the window to tap or drag at a given text position.
    QPoint caretAt() const { return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center(); }

    // The field of the case, in the form's screen itself (also with the focus policy a screen may give
    // it), in a scroll view or in a row of a table.
    void placeField(const QString& holder) {
        // For "screen" no branch below runs: the field from pushFormScreen stays and only the
        // delegate, show and event processing at the end apply.
        QWidget* form = nav->topViewController()->view();
        if (holder == "screen, click focus") {
            // Hidden while its focus policy changes; the show at the end brings it back with
            // ClickFocus.
            field->hide();
            field->setFocusPolicy(Qt::ClickFocus);
        } else if (holder == "scroll view") {
            auto* scroll = new platform::ScrollView(form);
            scroll->setGeometry(form->rect());
            // The content is 2000 high, far taller than the form, so the view can scroll
            // vertically.
            scroll->setContentSize(QSize(form->width(), 2000));
            scroll->show();
            // The first field is deleted so only one field with the delegate exists; the new one
            // sits at y 100 inside the scrolled content.
            delete field.data();
            field = new TextField(scroll->contentView());
            field->setGeometry(10, 100, 200, 30);
        } else if (holder == "table") {
            auto* table = new platform::TableView(form);
            auto* rows = new FormRows;
            rows->setParent(table);
            table->setDataSource(rows);
            table->setGeometry(form->rect());
            table->show();
            // Events are processed before reading rows->field, since that field exists only once
            // the table has asked FormRows for row 1's cell.
            Ui::processEvents();
            delete field.data();
            field = rows->field;
            QVERIFY(field);
        }
        // Every holder, with the old or a new field, ends with the delegate set, the field shown
        // and pending events handled.
        field->setDelegate(judge.get());
        field->show();
        Ui::processEvents();
    }

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    // A fresh Judge, a navigation controller over a plain root opened in the window, then the form
    // screen pushed on top.
    void init() {
        judge = std::make_unique<Judge>();
        nav = new platform::NavigationController(new platform::ViewController);
        QVERIFY(window.open(nav));
        pushFormScreen();
    }

    void cleanup() { window.close(); }

    void theDelegateDecidesEveryEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selected"); // characters selected forward from the caret
        // "⌫" backspace, "⌃⌫" erase a word back, "⌦" delete, "⎘" paste "12", "⌨…" text from an input
        // method, else typed
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("asked"); // start,length,replacement of the last question

        QTest::newRow("typed letter") << "ab" << 2 << 0 << "c"
                                      << "allow"
                                      << "abc"
                                      << "2,0,c";
        QTest::newRow("typed in the middle") << "ab" << 1 << 0 << "c"
                                             << "allow"
                                             << "acb"
                                             << "1,0,c";
        QTest::newRow("typed digit refused") << "ab" << 2 << 0 << "1"
                                             << "no digits"
                                             << "ab"
                                             << "2,0,1";
        // Caret 1 with 2 selected covers "bc" in "abcd", so typing x asks 1,2,x and gives "axd".
        QTest::newRow("typing over a selection") << "abcd" << 1 << 2 << "x"
                                                 << "allow"
                                                 << "axd"
                                                 << "1,2,x";
        // Caret 2 in "abc" sits after "b", so backspace asks to replace 1 character at 1 with
        // nothing.
        QTest::newRow("backspace erases the one before the caret") << "abc" << 2 << 0 << "⌫"
                                                                   << "allow"
                                                                   << "ac"
                                                                   << "1,1,";
        // With the caret at 3 the question covers "c" (2,1); the refusal leaves the text as it
        // was.
        QTest::newRow("backspace refused") << "abc" << 3 << 0 << "⌫"
                                           << "no erasing"
                                           << "abc"
                                           << "2,1,";
        // A selection of 3 from 0 covers "abc", and backspace asks to erase it whole, leaving "d".
        QTest::newRow("backspace on a selection") << "abcd" << 0 << 3 << "⌫"
                                                  << "allow"
                                                  << "d"
                                                  << "0,3,";
        QTest::newRow("delete erases the one after the caret") << "abc" << 1 << 0 << "⌦"
                                                               << "allow"
                                                               << "ac"
                                                               << "1,1,";
        // The expected question is "" because none is asked: there is nothing before the caret to
        // erase.
        QTest::newRow("backspace at the start changes nothing") << "abc" << 0 << 0 << "⌫"
                                                                << "no erasing"
                                                                << "abc"
                                                                << "";
        // A paste is asked once, with the whole clipboard text "12" as the replacement.
        QTest::newRow("paste refused") << "ab" << 2 << 0 << "⎘"
                                       << "no digits"
                                       << "ab"
                                       << "2,0,12";
        QTest::newRow("paste allowed") << "ab" << 1 << 0 << "⎘"
                                       << "allow"
                                       << "a12b"
                                       << "1,0,12";
        QTest::newRow("input method text refused") << "ab" << 2 << 0 << "⌨12"
                                                   << "no digits"
                                                   << "ab"
                                                   << "2,0,12";
        // Caret 0 puts the committed text before "ab"; it holds no ASCII digit, so "no digits"
        // allows it.
        QTest::newRow("input method text allowed") << "ab" << 0 << 0 << "⌨中文"
                                                   << "no digits"
                                                   << "中文ab"
                                                   << "0,0,中文";
        // Caret 5 is at the end of "ab cd"; the word "cd" spans 3 to 5, hence 3,2 with an empty
        // replacement.
        QTest::newRow("a word erased back") << "ab cd" << 5 << 0 << "⌃⌫"
                                            << "allow"
                                            << "ab "
                                            << "3,2,";
        QTest::newRow("a word erase refused") << "ab cd" << 5 << 0 << "⌃⌫"
                                              << "no erasing"
                                              << "ab cd"
                                              << "3,2,";
        // 😀 is two UTF-16 units, so caret 3 follows it, and backspace asks to erase both (start 1,
        // length 2), never half the pair.
        QTest::newRow("backspace takes a whole emoji") << "a😀" << 3 << 0 << "⌫"
                                                       << "allow"
                                                       << "a"
                                                       << "1,2,";
    }

    void theDelegateDecidesEveryEdit() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selected);
        QFETCH(QString, keys);
        QFETCH(QString, rule);
        QFETCH(QString, result);
        QFETCH(QString, asked);

        field->setText(text); // set by code: nobody is asked
        QVERIFY(judge->asked.isEmpty());
        field->becomeFirstResponder();
        field->setCursorPosition(caret);
        // Selects forward from the caret; with 0 selected the caret alone stays.
        if (selected)
            field->setSelection(caret, selected);
        // Set only now, so the rule judges just the edit under test.
        judge->rule = rule;
        if (keys == "⌫")
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (keys == "⌃⌫")
            QTest::keySequence(field, QKeySequence::DeleteStartOfWord);
        else if (keys == "⌦")
            QTest::keyClick(field, Qt::Key_Delete);
        else if (keys == "⎘") {
            // The clipboard holds "12", which is why the paste rows expect "12" as the
            // replacement.
            QGuiApplication::clipboard()->setText("12");
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (keys.startsWith("⌨")) {
            // A commit-only input method event delivers finished text as an input method would,
            // with no composing stage.
            QInputMethodEvent composed;
            composed.setCommitString(keys.mid(1));
            QCoreApplication::sendEvent(field, &composed);
        } else {
            QTest::keyClicks(field, keys);
        }
        QCOMPARE(field->text(), result);
        // On an empty list value() is asked for index -1 and returns an empty string, which
        // matches the "" expected when nothing was asked.
        QCOMPARE(judge->asked.value(judge->asked.size() - 1), asked);
    }

    // The number pad gives digits only, whichever way the text comes in; the program may still set any.
    void theNumberPadTakesDigitsOnly_data() {
        QTest::addColumn<QString>("how"); // "type", "paste", "compose", "menu"
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("typed digits") << "type" << "138" << "12138";
        // Typed one key at a time, only 1, 2 and 3 get through, so "12" becomes "12123".
        QTest::newRow("typed letters and signs") << "type" << "1a+2 中-3" << "12123";
        QTest::newRow("typed full-width digits") << "type" << "１３８" << "12";
        QTest::newRow("pasted digits") << "paste" << "0571" << "120571";
        // The paste holds a blank and is refused whole, leaving "12", whereas typing drops only
        // the non-digits.
        QTest::newRow("pasted with blanks") << "paste" << "138 0013" << "12";
        // A composed commit of non-digits is refused whole, like a paste.
        QTest::newRow("composed Chinese") << "compose" << "一二" << "12";
        QTest::newRow("composed digits") << "compose" << "99" << "1299";
        QTest::newRow("pasted from the menu") << "menu" << "abc" << "12";
    }
    void theNumberPadTakesDigitsOnly() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, result);
        // The number pad must map to exactly the ImhDigitsOnly hint.
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
        QCOMPARE(field->inputMethodHints(), Qt::ImhDigitsOnly);
        // Set by code, not filtered; the caret is then placed at 2, the end of "12", so accepted
        // input appends.
        field->setText("12");
        QVERIFY(Ui::tap(field));
        field->setCursorPosition(2);
        if (how == "type") {
            QVERIFY(Ui::type(field, input));
        } else if (how == "paste") {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (how == "compose") {
            QInputMethodEvent composed;
            composed.setCommitString(input);
            QCoreApplication::sendEvent(field, &composed);
        } else {
            QGuiApplication::clipboard()->setText(input);
            // The menu path calls paste() directly and meets the same filter.
            field->paste();
        }
        QCOMPARE(field->text(), result);

        // Back to the default keyboard the filter is gone, and a typed "a" is accepted.
        field->setKeyboardType(TextField::KeyboardType::Default);
        QVERIFY(Ui::type(field, "a"));
        QVERIFY(field->text().endsWith('a'));
    }

    // A wheel or a date in place of the keyboard: nothing typed reaches the field, so the view's value is
    // never written over what a person believed they had typed.
    void aFieldWithItsOwnInputViewTakesNoTypedText_data() {
        QTest::addColumn<QString>("how"); // "type", "paste", "compose"
        QTest::newRow("typed") << "type";
        QTest::newRow("pasted") << "paste";
        QTest::newRow("composed") << "compose";
    }
    void aFieldWithItsOwnInputViewTakesNoTypedText() {
        QFETCH(QString, how);
        // The field's own input view, a child of its window, stands in for the keyboard.
        auto* wheel = new QWidget(field->window());
        field->setInputView(wheel);
        field->setText("7.0");
        QVERIFY(Ui::tap(field));
        field->setCursorPosition(3);
        if (how == "type") {
            Ui::type(field, "6.8");
        } else if (how == "paste") {
            QGuiApplication::clipboard()->setText("6.8");
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QInputMethodEvent composed;
            composed.setCommitString("6.8");
            QCoreApplication::sendEvent(field, &composed);
        }
        // Typed, pasted or composed, "6.8" must leave the text exactly as set.
        QCOMPARE(field->text(), QStringLiteral("7.0"));
        // Erasing from the keyboard is refused as well.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("7.0"));

        // With the input view cleared typing works again; the caret is still at 3, so "5" appends
        // to give "7.05".
        field->setInputView(nullptr);
        QVERIFY(Ui::type(field, "5"));
        QCOMPARE(field->text(), QStringLiteral("7.05"));
    }

    void returnAsksTheDelegate() {
        // Spies on the returnPressed signal to check it fires once alongside the delegate's
        // question.
        QSignalSpy returned(field.data(), &TextField::returnPressed);
        field->becomeFirstResponder();
        QTest::keyClicks(field, "ab");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(judge->returns, 1);
        QCOMPARE(returned.count(), 1);
        // Return inserts nothing into the text.
        QCOMPARE(field->text(), QStringLiteral("ab"));
        QVERIFY(field->isEditing()); // closing the keyboard is the delegate's choice
    }

    // As on the phone: a drag that starts on a field not being edited scrolls the form it lies in (or nothing,
    // where nothing scrolls) and leaves the field unedited, with its text, caret and no selection.
    void aDragFromAFieldLeavesItUnedited_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("on the screen, down") << "screen" << QPoint(0, 60) << false;
        QTest::newRow("on the screen, along the text") << "screen" << QPoint(-60, 0) << false;
        QTest::newRow("on the screen, click focus set") << "screen, click focus" << QPoint(0, 60) << false;
        QTest::newRow("in a scroll view") << "scroll view" << QPoint(0, -60) << true;
        QTest::newRow("in a table") << "table" << QPoint(0, -60) << true;
    }

    void aDragFromAFieldLeavesItUnedited() {
        QFETCH(QString, holder);
        QFETCH(QPoint, travel);
        QFETCH(bool, scrolls);
        // Puts the field in the holder of this row before text and caret are set.
        placeField(holder);
        field->setText("30 boxes");
        field->setCursorPosition(2);
        QWidget* w = window.get();
        // The field's window position before the drag; comparing it after tells whether anything
        // scrolled.
        const QPoint fieldAt = field->mapTo(w, QPoint(0, 0));

        // Pressed at (70, 15), mid-height on the text of the 200 by 30 field.
        testsupport::Finger finger(w, field->mapTo(w, QPoint(70, 15)));
        Ui::processEvents();
        QVERIFY(!field->hasFocus()); // a press alone may yet be a drag
        QVERIFY(!field->isEditing());
        // Negative y drags upward, which in the scroll view and table must move the field.
        finger.moveBy(travel);
        finger.lift();
        Ui::processEvents();

        // The field's position changed exactly when the row expects a scroll.
        QCOMPARE(field->mapTo(w, QPoint(0, 0)) != fieldAt, scrolls);
        QVERIFY(!field->isEditing());
        QVERIFY(!field->hasFocus());
        QCOMPARE(judge->began, 0);
        QCOMPARE(field->text(), QStringLiteral("30 boxes"));
        QVERIFY(!field->hasSelectedText());
        // The caret set before the drag, 2, is kept.
        QCOMPARE(field->cursorPosition(), 2);
    }

    // A tap begins editing with the caret where the finger lifted; once edited, a drag selects as ever.
    void aTapBeginsEditing_data() {
        QTest::addColumn<QString>("holder");
        QTest::newRow("on the screen") << "screen";
        QTest::newRow("in a scroll view") << "scroll view";
        QTest::newRow("in a table") << "table";
    }

    void aTapBeginsEditing() {
        QFETCH(QString, holder);
        placeField(holder);
        field->setText("abcdef");
        field->setCursorPosition(2);
        QWidget* w = window.get();
        // Caret 2 lies between "b" and "c", caret 6 after "f"; both are taken as window points for
        // the finger.
        const QPoint afterB = field->mapTo(w, caretAt());
        field->setCursorPosition(6);
        const QPoint afterF = field->mapTo(w, caretAt());

        // A finger pressed and lifted at once at afterB: a tap.
        testsupport::Finger(w, afterB).lift();
        Ui::processEvents();
        QVERIFY(field->isEditing());
        QVERIFY(field->hasFocus());
        QCOMPARE(judge->began, 1);
        // The caret lands where the finger lifted, between "b" and "c".
        QCOMPARE(field->cursorPosition(), 2);

        testsupport::Finger drag(w, afterB);
        // From caret 2 to caret 6 covers "cdef".
        drag.moveBy(afterF - afterB);
        drag.lift();
        Ui::processEvents();
        QVERIFY(field->isEditing());
        QCOMPARE(field->selectedText(), QStringLiteral("cdef"));

        // Ending and tapping again raises began to 2: each new edit reports its beginning.
        field->resignFirstResponder();
        QVERIFY(Ui::tap(field));
        QVERIFY(field->isEditing());
        QCOMPARE(judge->began, 2);
    }

    void theAccessoryBarShowsWhileEditing() {
        // A QPointer so the case can see when the bar is destroyed.
        QPointer<platform::Toolbar> bar = new platform::Toolbar;
        bar->addFlexibleSpace();
        // The bar's one item resigns the field, ending its editing.
        bar->addItem("完成", [this] { field->resignFirstResponder(); });
        field->setInputAccessoryView(bar);
        // The bar stays hidden until editing begins.
        QVERIFY(!bar->isVisible());

        // Tapped like a person would.
        QVERIFY(Ui::tap(field));
        QVERIFY(field->isEditing());
        QVERIFY(bar->isVisible());
        // Full width and 35 high, flush with the bottom of a 568-high window: top at 533.
        QCOMPARE(bar->geometry(), QRect(0, 568 - 35, 320, 35));
        // The bar is placed in the test's window itself, not one of its own.
        QCOMPARE(bar->window(), window.get());
        QCOMPARE(judge->began, 1);

        QVERIFY(Ui::tapText(bar, "完成"));
        QVERIFY(!field->isEditing());
        QVERIFY(!bar->isVisible());
        QCOMPARE(judge->ended, 1);

        // Editing begun by code also shows the bar and counts as a beginning.
        field->becomeFirstResponder();
        QVERIFY(bar->isVisible());
        QCOMPARE(judge->began, 2);
        field->resignFirstResponder();
        QVERIFY(!bar->isVisible());
        QCOMPARE(judge->ended, 2);

        // Leaving the screen while editing closes the keyboard and its bar; the bar goes with the field.
        field->becomeFirstResponder();
        QVERIFY(bar->isVisible());
        // Popped without animation, while still editing.
        nav->popViewControllerAnimated(false);
        QVERIFY(!bar->isVisible());
        QVERIFY(!field->isEditing());
        Ui::processEvents();
        // Field and bar are gone only after events are processed; the bar is destroyed together
        // with its field.
        QVERIFY(!field);
        QVERIFY(!bar);
    }

    void theBarGoesWithItsField_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("otherWindowActive"); // as while a dialog of the desktop had the focus
        QTest::newRow("next screen pushed") << "push" << false;
        QTest::newRow("next screen pushed, window not active") << "push" << true;
        QTest::newRow("field hidden, window not active") << "hide" << true;
        QTest::newRow("screen presented over it") << "present" << false;
        QTest::newRow("form moved out of the window") << "move away" << false;
        QTest::newRow("photo picked") << "pick" << false;
    }

    void theBarGoesWithItsField() {
        QFETCH(QString, move);
        QFETCH(bool, otherWindowActive);
        QPointer<platform::Toolbar> bar = new platform::Toolbar;
        bar->addItem("完成", [this] { field->resignFirstResponder(); });
        field->setInputAccessoryView(bar);
        QVERIFY(Ui::tap(field));
        QVERIFY(bar->isVisible());

        // A second top-level window on the stack, shown only for the rows that need another window
        // active.
        QWidget other;
        if (otherWindowActive) {
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            // Losing window activation alone does not end editing.
            QVERIFY(field->isEditing());
        }
        // Each move below takes the form's field out of view in one way.
        platform::ViewController* form = nav->topViewController();
        if (move == "push") {
            nav->pushViewController(new platform::ViewController, false);
        } else if (move == "hide") {
            field->hide();
        } else if (move == "present") {
            form->presentViewController(new platform::ViewController, false);
        } else if (move == "move away") {
            // An x of 320 puts the form view's left edge at the right edge of the 320-wide window.
            form->view()->move(320, form->view()->y());
        } else if (move == "pick") {
            // An empty image is set as the next pick and the callback ignores the result; only the
            // picker shown over the form matters here.
            platform::ImagePicker::setNextPick(QImage());
            platform::ImagePicker::pick(platform::ImagePicker::Source::PhotoLibrary, form, [](const QImage&) {});
        }
        // Processed so that whatever the move set off has run before the checks.
        Ui::processEvents();
        QVERIFY(!field->isEditing());
        QVERIFY(!bar->isVisible());
        // Editing ends exactly once, whichever way the field left.
        QCOMPARE(judge->ended, 1);
    }
};

QTEST_MAIN(TextFieldTest)
#include "tst_textfield.moc"
