/*
 * Checks how a GraphCanvas maps its own scale to twips and pixels, what its drawing calls leave
 * behind, and how much of a tall canvas gets painted. The fixture sizes a canvas and sets its
 * scale first, since the mapping tests depend on both. Colours are then read back from a grabbed
 * image, text and clearing are checked through the display list and current position, and painting
 * cost is measured by rendering into a paint device that counts lines instead of drawing them.
 */
#include "FlexGridColor.h"
#include "GraphCanvas.h"
#include "Twips.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <gtest/gtest.h>

namespace {
// A canvas of 2800 x 1400 twips with the part-timer graph's scale.
struct CanvasFixture : ::testing::Test {
    GraphCanvas canvas;
    void SetUp() override
    {
        canvas.resize(twipsToPixelsX(2800), twipsToPixelsY(1400));
        // The arguments are left, top, right and bottom: 2350 - (-450) = 2800 across and -300 -
        // 1100 = -1400 down, so one unit is about one twip.
        canvas.Scale(-450, 1100, 2350, -300);  // height -1400: y grows upward
    }
    // Finds the image pixel for a point in scale units, going through twips at 1440 to the inch;
    // int() drops the fraction.
    QPoint px(double x, double y) const
    {
        const QPointF t = canvas.toTwips(x, y);
        return QPoint(int(t.x() * screenDpiX() / 1440), int(t.y() * screenDpiY() / 1440));
    }
};
} // namespace

TEST_F(CanvasFixture, NegativeHeightMakesYGrowUpward)
{
    EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), -1400);
    // A widget has whole-pixel sizes, so the expected values use its real size in twips, which may
    // differ slightly from 2800 x 1400.
    const double w = pixelsToTwipsX(canvas.width()), h = pixelsToTwipsY(canvas.height());
    struct Case { double x, y, tx, ty; };
    const Case cases[] = {
        {-450, 1100, 0, 0},
        {2350, -300, w, h},
        {0, 0, 450.0 / 2800 * w, 1100.0 / 1400 * h},
        {0, 1000, 450.0 / 2800 * w, 100.0 / 1400 * h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_NEAR(canvas.toTwips(c.x, c.y).x(), c.tx, 1e-6);
        EXPECT_NEAR(canvas.toTwips(c.x, c.y).y(), c.ty, 1e-6);
    }
    // A bar from the base line up: filled in palette 9 and outlined in 10.
    canvas.Line(0, 0, 2000, 1000, qbColor(0), LineKind::Box);
    canvas.Line(500, 0, 1000, 600, qbColor(9), LineKind::BoxFill);
    canvas.Line(500, 0, 1000, 600, qbColor(10), LineKind::Box);
    const QImage img = canvas.grab().toImage();
    EXPECT_EQ(img.pixelColor(px(750, 300)), QColor(0, 0, 255));      // inside the bar
    // This point also lies within the large outline drawn first, so white here shows that Box
    // leaves its inside unfilled.
    EXPECT_EQ(img.pixelColor(px(750, 800)), QColor(255, 255, 255));  // above it
    EXPECT_EQ(img.pixelColor(px(750, -150)), QColor(255, 255, 255)); // below the base line
    EXPECT_LT(px(750, 600).y(), px(750, 0).y());                     // higher value, higher on screen
}

TEST_F(CanvasFixture, PrintMovesDownTheBoxAndClsClears)
{
    canvas.setFontSize(9);
    canvas.setCurrentX(-300);
    canvas.setCurrentY(620);
    canvas.Print("人");
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), -450);  // back at ScaleLeft
    EXPECT_NEAR(canvas.CurrentY(), 620 - canvas.TextHeight("人"), 1e-9);  // down the screen = lower y
    EXPECT_GT(canvas.TextHeight("人"), 0);
    canvas.Print("\\5");
    // Stops the test before index 1 is read if either Print added no entry.
    ASSERT_EQ(canvas.displayList().size(), 2u);
    EXPECT_EQ(canvas.displayList()[1].text, QString::fromUtf8("¥5"));
    canvas.Circle(1000, 500, 7, qbColor(12));
    canvas.Cls();
    EXPECT_TRUE(canvas.displayList().empty());
    // Cls moves the position to 0, not to ScaleLeft (-450) as Print does.
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 0);
}

// A paint device 300 x 200 pixels that counts the lines painted on it.
class LineCount : public QPaintDevice {
public:
    int lines = 0;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 300;
        case PdmHeight: return 200;
        case PdmWidthMM: return 80;
        case PdmHeightMM: return 53;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return screenDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return screenDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        explicit Engine(LineCount* d) : QPaintEngine(QPaintEngine::AllFeatures), device(d) {}
        LineCount* device;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // One call can carry several lines, so n is added rather than 1; both overloads count
        // because a painter may send either coordinate type.
        void drawLines(const QLineF*, int n) override { device->lines += n; }
        void drawLines(const QLine*, int n) override { device->lines += n; }
        Type type() const override { return QPaintEngine::User; }
    };
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable Engine m_engine{this};
};

TEST(GraphCanvas, ATallCanvasPaintsOnlyWhatIsShown)
{
    GraphCanvas canvas;
    canvas.resize(300, 20000);
    canvas.Scale(0, 0, 100, 1000);
    for (int i = 0; i < 1000; ++i) canvas.Line(0, i, 100, i, qbColor(i % 16));
    LineCount shown;
    // At 20000 / 1000 = 20 pixels a unit, this strip shows y 500 to 510, about ten of the 1000
    // lines; the limit of 30 leaves some margin.
    canvas.render(&shown, QPoint(), QRegion(0, 10000, 300, 200));
    EXPECT_GT(shown.lines, 0);
    EXPECT_LT(shown.lines, 30);
}
