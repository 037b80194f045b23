// SPDX-License-Identifier: GPL-3.0-or-later
// The display's text as a screen reader reads it piece by piece: the
// character, word, sentence, line or paragraph at, before and after an
// offset. Every question must be answered, at the end of the text and past
// it too, where a reader asks as often as anywhere.

#include "UiTestSupport.h"
#include "ui/TextSegments.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace scicalc::test {
namespace {

enum class Side { Before, At, After };

struct Query {
    const char* Text;
    QAccessible::TextBoundaryType Boundary;
    Side Where;
    int Offset;
    const char* Answer;
    int Start;
    int End;
};

constexpr auto Char = QAccessible::CharBoundary;
constexpr auto Word = QAccessible::WordBoundary;
constexpr auto Sentence = QAccessible::SentenceBoundary;
constexpr auto Line = QAccessible::LineBoundary;
constexpr auto Paragraph = QAccessible::ParagraphBoundary;
constexpr auto Whole = QAccessible::NoBoundary;

QString Ask(QAccessibleTextInterface* text, Side where, QAccessible::TextBoundaryType boundary,
            int offset, int* start, int* end) {
    switch (where) {
    case Side::Before:
        return text->textBeforeOffset(offset, boundary, start, end);
    case Side::At:
        return text->textAtOffset(offset, boundary, start, end);
    case Side::After:
        break;
    }
    return text->textAfterOffset(offset, boundary, start, end);
}

class AccessibleText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override { ShowAndWait(form); }

    QAccessibleTextInterface* Shows(const QString& shown) {
        form.DisplayLabel->SetCaption(shown);
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(form.DisplayLabel);
        return display ? display->textInterface() : nullptr;
    }

    MainWindow form;
};

TEST_F(AccessibleText, EveryPieceAtTheEdgesOfTheNumbersShown) {
    const std::vector<Query> queries{
        // The end of a negative number, and its start, where the caret is:
        // the places where a word or sentence question never came back.
        {"-3", Word, Side::At, 2, "-3", 0, 2},
        {"-3", Word, Side::At, -1, "-3", 0, 2},
        {"-3", Word, Side::At, 0, "-3", 0, 2},
        {"-3", Sentence, Side::At, 2, "-3", 0, 2},
        {"-3", Sentence, Side::Before, 0, "", 0, 0},
        {"-3", Word, Side::After, 2, "", 2, 2},
        // No character at the end; the last one is before it.
        {"-3", Char, Side::At, 2, "", 2, 2},
        {"-3", Char, Side::Before, 2, "3", 1, 2},
        {"-3", Char, Side::At, 0, "-", 0, 1},
        {"-3", Char, Side::After, 0, "3", 1, 2},
        {"1E-5", Char, Side::After, 3, "", 4, 4},
        {"1E-5", Word, Side::At, 1, "1E-5", 0, 4},
        {"1E-5", Line, Side::Before, 0, "", 0, 0},
        {"0", Paragraph, Side::At, 1, "0", 0, 1},
        {"2,33333333333333", Whole, Side::At, 5, "2,33333333333333", 0, 16},
        // Nothing shown: everything empty at 0.
        {"", Word, Side::At, 0, "", 0, 0},
        {"", Char, Side::At, -1, "", 0, 0},
        {"", Sentence, Side::After, 0, "", 0, 0},
        // No place in the text.
        {"NAN", Word, Side::At, 4, "", -1, -1},
        {"-INF", Char, Side::Before, -2, "", -1, -1},
        {"-INF", Line, Side::After, 1000, "", -1, -1},
    };
    for (const Query& q : queries) {
        QAccessibleTextInterface* text = Shows(q.Text);
        ASSERT_NE(text, nullptr);
        int start = -7, end = -7;
        const QString answer = Ask(text, q.Where, q.Boundary, q.Offset, &start, &end);
        const auto what = ::testing::Message()
                          << '"' << q.Text << "\" boundary " << q.Boundary << " side "
                          << int(q.Where) << " offset " << q.Offset;
        EXPECT_EQ(answer, q.Answer) << what;
        EXPECT_EQ(start, q.Start) << what;
        EXPECT_EQ(end, q.End) << what;
    }
}

// The display shows no spaces or sentences, but the pieces are cut the way a
// reader moving by words, sentences or lines expects of any text.
TEST(TextSegments, WordsSentencesAndLinesOfLongerText) {
    const struct {
        const char* Text;
        QAccessible::TextBoundaryType Boundary;
        int Offset;
        const char* At;
    } cases[]{
        {"ab  cd", Word, 3, "ab  "},
        {"ab  cd", Word, 4, "cd"},
        {"  x", Word, 0, "  "},
        {"  x", Word, 2, "x"},
        {"One. Two", Sentence, 6, "Two"},
        {"One. Two", Sentence, 1, "One. "},
        {"1.5 up", Sentence, 5, "1.5 up"},
        {"a\nb", Line, 2, "b"},
        {"a\nb", Line, 1, "a\n"},
        {"a\nb", Paragraph, 3, "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextSegmentAt(c.Text, c.Boundary, c.Offset).Text, c.At)
            << c.Text << " boundary " << c.Boundary << " offset " << c.Offset;
    }
    const TextSegment before = TextSegmentBefore("a\nb", Line, 2);
    EXPECT_EQ(before.Text, "a\n");
    EXPECT_EQ(before.End, 2);
}

// Random texts of the display's characters (and spaces, line breaks and
// full stops, which it never shows), random boundaries, offsets and sides,
// all through the display's own interface. Each answer must be a piece of
// the text where it says it is, and walking piece after piece from the
// start must give back the whole text, for every boundary.
TEST_F(AccessibleText, RandomQuestionsAlwaysGetAPieceOfTheText) {
    std::mt19937 random(20261221);
    const QString alphabet = QStringLiteral("0123456789,-ENAIF .\n");
    const QAccessible::TextBoundaryType boundaries[]{Char, Word, Sentence, Paragraph, Line, Whole};
    for (int round = 0; round < 400; ++round) {
        QString shown;
        const int length = int(random() % 21);
        for (int i = 0; i < length; ++i)
            shown += alphabet[qsizetype(random() % alphabet.size())];
        QAccessibleTextInterface* text = Shows(shown);
        ASSERT_NE(text, nullptr);

        for (int question = 0; question < 20; ++question) {
            const auto boundary = boundaries[random() % 6];
            const auto where = Side(random() % 3);
            const int offset = int(random() % (length + 7)) - 3;
            int start = -7, end = -7;
            const QString answer = Ask(text, where, boundary, offset, &start, &end);
            const auto what = ::testing::Message()
                              << '"' << shown.toStdString() << "\" boundary " << boundary
                              << " side " << int(where) << " offset " << offset;
            if (offset < -1 || offset > length) {
                EXPECT_TRUE(answer.isEmpty() && start == -1 && end == -1) << what;
                continue;
            }
            ASSERT_TRUE(0 <= start && start <= end && end <= length) << what;
            EXPECT_EQ(answer, shown.mid(start, end - start)) << what;
            const int at = offset == -1 ? length : offset;
            if (where == Side::At && at < length) {
                EXPECT_TRUE(start <= at && at < end) << what;
            }
        }

        for (const auto boundary : boundaries) {
            QString walked;
            int start = 0, end = 0;
            QString piece = text->textAtOffset(0, boundary, &start, &end);
            while (!piece.isEmpty()) {
                ASSERT_EQ(start, walked.size()) << shown.toStdString();
                walked += piece;
                piece = text->textAfterOffset(start, boundary, &start, &end);
            }
            EXPECT_EQ(walked, shown) << "boundary " << boundary;
        }
    }
}

} // namespace
} // namespace scicalc::test
