// The opening labels drawn ahead of time: the first frame drawn from them is
// the frame the labels draw themselves, and a picture stands in only once and
// only for the look it was drawn for.

#include "UiTestSupport.h"
#include "ui/startup/StartupWarmUp.h"

#include <gtest/gtest.h>

namespace scicalc::test {
namespace {

// Checks pictures of the opening labels, drawn with no window at hand, against what the labels of
// a real form show. The descriptions from MainWindow::OpeningLabels() are compared with a form's
// own labels, then a form given the pictures is grabbed and compared whole with one that was not.
// The remaining tests cover a label that has to paint itself again and a background that is
// missing.
class PrepaintedLabels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    FakeKeyPictures pictures;
};

TEST_F(PrepaintedLabels, DescribeTheLabelsTheWindowOpensWith) {
    RecordingMainWindow form(pictures.Loader());
    for (const MainWindow::OpeningLabel& opening : MainWindow::OpeningLabels()) {
        SCOPED_TRACE(opening.Name.toStdString());
        const auto* label = form.findChild<LabelComponent*>(opening.Name);
        ASSERT_NE(label, nullptr);
        // The form is not shown here, so isVisible() would be false; isVisibleTo() asks whether
        // the label would appear along with the form.
        EXPECT_TRUE(label->isVisibleTo(&form));
        EXPECT_EQ(label->geometry(), opening.Place);
        EXPECT_TRUE(label->Look() == opening.Look);
    }
}

TEST_F(PrepaintedLabels, GiveTheFrameTheLabelsDrawThemselves) {
    RecordingMainWindow drawn(pictures.Loader());
    RecordingMainWindow prepainted(pictures.Loader());
    const std::vector<PrepaintedLabel> labels = PrepaintOpeningLabels(LoadBackgroundPicture());
    ASSERT_EQ(labels.size(), MainWindow::OpeningLabels().size());
    UsePrepaintedLabels(prepainted, labels);
    EXPECT_EQ(prepainted.grab().toImage(), drawn.grab().toImage());
}

TEST_F(PrepaintedLabels, StandInOnceAndOnlyForTheLookTheyWereDrawnFor) {
    RecordingMainWindow form(pictures.Loader());
    LabelComponent* display = form.DisplayLabel;
    QImage marker(display->size(), QImage::Format_RGB32);
    marker.fill(Qt::magenta);
    const QPoint corner = display->geometry().topLeft(); // off the right-aligned text
    // Each call grabs the form and so paints it, which is why two calls in a row can tell the
    // first paint from the second.
    const auto cornerColour = [&] { return form.grab().toImage().pixelColor(corner); };

    display->SetPrepaintedPicture(marker, display->Look());
    EXPECT_EQ(cornerColour(), QColor(Qt::magenta));
    EXPECT_NE(cornerColour(), QColor(Qt::magenta)) << "only the next paint shows it";

    display->SetPrepaintedPicture(marker, display->Look());
    display->SetCaption("7");
    EXPECT_NE(cornerColour(), QColor(Qt::magenta)) << "drawn for another caption";

    display->SetPrepaintedPicture(marker, display->Look());
    display->SetFontColor(Qt::yellow);
    EXPECT_NE(cornerColour(), QColor(Qt::magenta)) << "drawn for another colour";

    // The look is the current one here, so the size alone rules the picture out.
    display->SetPrepaintedPicture(marker.copy(0, 0, 20, 10), display->Look());
    EXPECT_NE(cornerColour(), QColor(Qt::magenta)) << "does not fit the part";
}

TEST_F(PrepaintedLabels, AreNotDrawnWithoutABackground) {
    EXPECT_TRUE(PrepaintOpeningLabels(QImage()).empty());
}

} // namespace
} // namespace scicalc::test
