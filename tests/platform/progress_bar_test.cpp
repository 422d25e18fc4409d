// The progress bar at 0 of 0 (after a second download) must stand still: the
// style's animated "busy" bar would repaint it for as long as the program runs.

#include "platform/ui/progress_bar.h"

#include <QEvent>
#include <QProgressBar>
#include <QTest>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class ProgressBarTest : public QObject {
    Q_OBJECT
private slots:
    void emptyRangeIsStill() {
        ssq::platform::ProgressBar bar;
        bar.resize(637, 16);
        bar.setMaximum(0);
        bar.setValue(0);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        // A plain bar at 0 of 0 beside it, which the style does animate: its
        // frames show how long the animation had to repaint ours.
        QProgressBar animated;
        animated.resize(637, 16);
        animated.setMaximum(0);
        animated.setValue(0);
        PaintCounter frames;
        animated.installEventFilter(&frames);
        animated.show();
        QVERIFY(QTest::qWaitForWindowExposed(&animated));
        QTRY_VERIFY(frames.paints >= 2); // ours has had its first paint by now

        PaintCounter counter;
        bar.installEventFilter(&counter);
        const int before = frames.paints;
        QTRY_VERIFY(frames.paints >= before + 3);
        QCOMPARE(counter.paints, 0);
        QCOMPARE(bar.maximum(), 0);
        QCOMPARE(bar.value(), 0);

        // A real range still paints its progress.
        bar.setMaximum(3);
        bar.setValue(2);
        QTRY_VERIFY(counter.paints > 0);
    }
};

QTEST_MAIN(ProgressBarTest)
#include "progress_bar_test.moc"
