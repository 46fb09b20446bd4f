// What only Qt shows of the window (offscreen platform): its frame and icon, the font it resolves,
// its state as created, and the ticker drawn as a line edit draws it. Where the design puts each
// control, and what it says, is the scenario tests' design check.

#include "lumora.h"
#include "qt_platform.h"
#include "qt_test_support.h"
#include "qt_toolkit.h"
#include "window_design.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace lumora;

namespace {

// Texts the window shows, which the resolved font must cover.
QString allTexts() {
    QString texts = qText(windowDesign().caption);
    for (const ControlDesign& design : controlDesigns()) {
        texts += qText(design.text);
        for (const TextView row : design.rows) {
            texts += qText(row);
        }
    }
    return texts;
}

} // namespace

class QtWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { configureApplication(); }

    // What the design leaves to the screen: a window of fixed size with a close button only, and
    // the program's icon and version.
    void windowIsFixedWithItsIcon() {
        qt::QtToolkit ui;
        QWidget* window = ui.window();
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.00"));
    }

    void fontCoversCyrillic() {
        qt::QtToolkit ui;
        const QFontInfo resolved(ui.window()->font());
        QVERIFY2(resolved.family().contains(QStringLiteral("Liberation Serif")) ||
                     resolved.family().contains(QStringLiteral("Times New Roman")),
                 qPrintable(resolved.family()));
        const QFontMetrics metrics(ui.window()->font());
        for (const QChar c : allTexts()) {
            if (!c.isPrint()) {
                continue; // the panels' line breaks
            }
            QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("missing %1").arg(c)));
        }
    }

    void createdStateHasNothingChosen() {
        qt::QtToolkit ui;
        QCOMPARE(qobject_cast<QListWidget*>(ui.widget(List1(0)))->currentRow(), -1);
        QCOMPARE(qobject_cast<QListWidget*>(ui.widget(List1(1)))->currentRow(), -1);
        QVERIFY(!qobject_cast<QRadioButton*>(ui.widget(Option1(0)))->isChecked());
        QVERIFY(!qobject_cast<QRadioButton*>(ui.widget(Option1(1)))->isChecked());
        QCOMPARE(qobject_cast<QLineEdit*>(ui.widget(Text2(0)))->text(), QString());
        for (const ControlArray array : {Picture1, Picture2, Picture3}) {
            for (std::int16_t k = 0; k < 8; ++k) {
                QVERIFY(!ui.widget(array(k))->isVisibleTo(ui.window()));
            }
        }
    }

    // The ticker's frame is a copy the style keeps between ticks: it must look as the style
    // draws it, and change with the ticker's state (here, the focus).
    void tickerLooksAsTheStyleDrawsIt() {
        ShownWindow shown;
        QVERIFY(shown.exposed);
        auto* ticker = static_cast<QLineEdit*>(shown.ui.widget(Text2(0)));
        QStyle* cached = ticker->style();
        for (const bool focused : {false, true}) {
            if (focused) {
                shown.ui.window()->activateWindow();
                ticker->setFocus();
                QTRY_VERIFY(ticker->hasFocus());
            }
            const QImage fromCopy = ticker->grab().toImage();
            ticker->setStyle(QApplication::style());
            const QImage drawn = ticker->grab().toImage();
            ticker->setStyle(cached);
            QCOMPARE(fromCopy.size(), drawn.size());
            int worst = 0; // antialiased edges may round apart by a step
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor a = fromCopy.pixelColor(x, y);
                    const QColor b = drawn.pixelColor(x, y);
                    worst =
                        std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
                }
            }
            QVERIFY2(worst <= 2, qPrintable(QStringLiteral("differs by %1").arg(worst)));
        }
    }

    // The ticker paints the slices it shows from text it laid out before: every slice of every
    // message, at every visible length, must look exactly as a plain line edit draws it.
    void tickerLooksAsALineEdit() {
        ShownWindow shown;
        QVERIFY(shown.exposed);
        auto* ticker = static_cast<QLineEdit*>(shown.ui.widget(Text2(0)));
        QLineEdit plain(ticker->parentWidget());
        plain.setGeometry(ticker->geometry());
        plain.setStyle(ticker->style());
        plain.setFont(ticker->font());
        plain.setPalette(ticker->palette());
        plain.setAutoFillBackground(ticker->autoFillBackground());
        plain.setAlignment(ticker->alignment());
        plain.setReadOnly(true);
        const ControlDesign& lengths = controlDesign(List1(0), ControlKind::ListBox);
        const ControlDesign& messages = controlDesign(List1(1), ControlKind::ListBox);
        int compared = 0;
        for (const TextView length : lengths.rows) {
            for (const TextView message : messages.rows) {
                const QString twice = qText(message) + QLatin1Char(' ') + qText(message);
                for (qsizetype at = 0; at + 1 < qText(message).size(); ++at) {
                    const QString slice = twice.mid(at, qText(length).toInt());
                    ticker->setText(slice);
                    plain.setText(slice);
                    QVERIFY2(ticker->grab().toImage() == plain.grab().toImage(), qPrintable(slice));
                    ++compared;
                }
            }
        }
        QCOMPARE(compared, 5 * (45 + 32 + 28));
    }

    // QLineEdit finds the character under the mouse by where it last drew the text itself; the
    // ticker draws its text on its own, and a double-click must still take the word under the
    // mouse, not the one where a left-aligned text would be.
    void tickerDoubleClickTakesTheWordUnderTheMouse() {
        ShownWindow shown;
        QVERIFY(shown.exposed);
        auto* ticker = static_cast<QLineEdit*>(shown.ui.widget(Text2(0)));
        ticker->repaint();
        const QString text = ticker->text();
        const QFontMetrics metrics = ticker->fontMetrics();
        const int left = (ticker->width() - metrics.horizontalAdvance(text)) / 2;
        const QString before = text.left(text.indexOf(QStringLiteral("изненади")) + 4);
        const QPoint at(left + metrics.horizontalAdvance(before), ticker->height() / 2);
        QTest::mouseDClick(ticker, Qt::LeftButton, {}, at);
        QCOMPARE(ticker->selectedText(), QStringLiteral("изненади"));
    }
};

QTEST_MAIN(QtWindowTest)
#include "qt_window_test.moc"
