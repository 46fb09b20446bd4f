// The information panels, and the window as a keyboard or screen-reader user meets it
// (offscreen platform).

#include "lumora.h"
#include "qt_platform.h"
#include "qt_test_support.h"
#include "qt_toolkit.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

using namespace lumora;

// Each test gets a freshly loaded and shown window from init, which cleanup destroys, so focus,
// scroll position and typed keys never carry over from one test to the next.
class QtPanelsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShownWindow> shown;
    // Points into shown, so it is valid only between init and cleanup.
    qt::QtToolkit* ui = nullptr;

    // The cast gives null when the control is not a QPlainTextEdit, which is why callers check the
    // result before using it.
    QPlainTextEdit* panel(std::int16_t i) const {
        return qobject_cast<QPlainTextEdit*>(ui->widget(Text1(i)));
    }

private slots:
    void initTestCase() { configureApplication(); }

    void init() {
        shown = std::make_unique<ShownWindow>();
        ui = &shown->ui;
        // Focus and key events need a window on screen, so a test stops here if the window was
        // never exposed.
        QVERIFY(shown->exposed);
    }

    void cleanup() { shown.reset(); }

    void panelsWrapAndScroll_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("statement") << 0;
        QTest::newRow("quotation") << 1;
    }

    // A panel wraps its lines at word boundaries, with a vertical scroll bar always there, in the
    // window's font.
    void panelsWrapAndScroll() {
        QFETCH(int, index);
        QPlainTextEdit* box = panel(static_cast<std::int16_t>(index));
        QVERIFY(box);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->wordWrapMode(), QTextOption::WordWrap);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->font(), ui->window()->font());
    }

    void statementScrollsButCannotBeEdited() {
        QPlainTextEdit* box = panel(0);
        QScrollBar* bar = box->verticalScrollBar();
        // The statement must be longer than the panel can show, or PageDown would have nowhere to
        // scroll to.
        QVERIFY(bar->maximum() > 0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);

        const QString before = box->toPlainText();
        QTest::keyClicks(box, QStringLiteral("abc"));
        // Sends a Cyrillic letter with no key code, covering typed text that does not come from a
        // Latin key.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("б"), {});
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), before);

        // Ctrl+End and then Shift+Ctrl+Home select from the end back to the start, so a read-only
        // panel still allows keyboard selection.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(box->textCursor().hasSelection()); // selectable from the keyboard
    }

    void hiddenControlsAreInvisibleToScreenReaders() {
        // Each of these controls starts hidden, yet must still carry a name for when it is shown.
        for (const ControlId id : {Text1(1), Picture3(0), Picture1(4)}) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(ui->widget(id));
            QVERIFY(accessible->state().invisible);
            QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        }
    }
};

QTEST_MAIN(QtPanelsTest)
#include "qt_panels_test.moc"
