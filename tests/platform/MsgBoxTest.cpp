/*
 * Checks message boxes in two ways: real QMessageBox windows pressed by a timer, and scripted
 * answers that show no window. Both hang on one handler, which setMsgBoxHandler swaps: RealBoxes
 * empties it for a scope, MsgBoxScript takes it over for its own, and each puts back what it
 * found. The real-box tests therefore need a RealBoxes alive before the first MsgBox call. What a
 * box showed is copied into a SeenBox before it closes, since MsgBox returns only the answer.
 */
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

struct SeenBox {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    // Both are in pixels, so the title test can compare them directly.
    int width = 0, titleNeeds = 0;
};

// The real box for the test's scope, where the test program otherwise fails
// on any box no script expects.
class RealBoxes {
public:
    RealBoxes() : m_before(setMsgBoxHandler({})) {}
    ~RealBoxes() { setMsgBoxHandler(std::move(m_before)); }
    // A copy would put the same handler back a second time, perhaps over one installed since.
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    MsgBoxHandler m_before;
};

// Shows a real box and presses the button with caption `press` (empty: Esc).
int showAndPress(const QString& text, int flags, const QString& title, const QString& press, SeenBox* seen)
{
    // MsgBox blocks until the box is answered, so the timer is set first and fires inside the
    // box's own event loop. The lambda copies its captures, but `seen` is a plain pointer and must
    // outlive the call.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen->title = box->windowTitle();
        seen->width = box->width();
        seen->titleNeeds = titleWidth(box->windowTitle(), box->font());
        seen->text = box->text();
        seen->icon = box->icon();
        if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
        if (press.isEmpty()) {
            // Rejecting is what Esc does to a dialog; the answer is then up to MsgBox, such as No
            // for a YesNo box.
            box->reject();
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) b->click();
    });
    return MsgBox(text, flags, title);
}

} // namespace

TEST(MsgBox, RealBoxButtonsAnswersAndTexts)
{
    const RealBoxes real;
    struct Case { int flags; const char* press; int answer; QStringList buttons; };
    const Case cases[] = {
        {Msg::OKOnly, "OK", Msg::OK, {"OK"}},
        {Msg::OKCancel, "キャンセル", Msg::Cancel, {"OK", "キャンセル"}},
        {Msg::OKCancel | Msg::Exclamation, "OK", Msg::OK, {"OK", "キャンセル"}},
        {Msg::YesNo, "はい", Msg::Yes, {"はい", "いいえ"}},
        {Msg::YesNo | Msg::Question, "いいえ", Msg::No, {"はい", "いいえ"}},
        {Msg::YesNoCancel, "キャンセル", Msg::Cancel, {"はい", "いいえ", "キャンセル"}},
        {Msg::YesNoCancel, "", Msg::Cancel, {"はい", "いいえ", "キャンセル"}},
        {Msg::YesNo, "", Msg::No, {"はい", "いいえ"}},
        {Msg::OKOnly, "", Msg::OK, {"OK"}},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        EXPECT_EQ(showAndPress("本文", c.flags, "題", QString::fromUtf8(c.press), &seen), c.answer) << c.flags;
        // Sorted on both sides, so only the set of captions counts, not the order in which Qt
        // lists them.
        QStringList sorted = seen.buttons, want = c.buttons;
        sorted.sort();
        want.sort();
        EXPECT_EQ(sorted, want) << c.flags;
        EXPECT_EQ(seen.title, "題");
    }
}

TEST(MsgBox, LoneCarriageReturnBreaksTheLineAndNoTitleMeansLumora)
{
    const RealBoxes real;
    SeenBox seen;
    // The lone \r and the \r\n pair must each become one \n: three lines, with no blank one
    // between the second and third.
    showAndPress("一行目\r二行目\r\n三行目", Msg::OKOnly | Msg::Critical, QString(), "OK", &seen);
    EXPECT_EQ(seen.text, "一行目\n二行目\n三行目");
    EXPECT_EQ(seen.title, "Lumora");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A short message in a small box still shows its whole title ("Lumora", not
// "Lu… ra"): the box is as wide as the title needs beside the frame's buttons.
TEST(MsgBox, TheSmallBoxShowsItsWholeTitle)
{
    const RealBoxes real;
    for (const char* title : {"", "削除確認", "データ保存の確認"}) {
        SeenBox seen;
        showAndPress("OK?", Msg::OKOnly, QString::fromUtf8(title), "OK", &seen);
        // Keeps the next check from passing on a measured width of nearly nothing.
        EXPECT_GT(seen.titleNeeds, 160) << title;
        EXPECT_GE(seen.width, seen.titleNeeds) << seen.title.toStdString();
    }
}

TEST(MsgBox, DefaultButton)
{
    const RealBoxes real;
    SeenBox seen;
    showAndPress("q", Msg::YesNo, "t", "はい", &seen);
    EXPECT_EQ(seen.defaultButton, "はい");
    // DefaultButton2 counts in the order Yes, No, Cancel, so it marks いいえ here. The button pressed
    // has no bearing on it.
    showAndPress("q", Msg::YesNo | Msg::DefaultButton2, "t", "はい", &seen);
    EXPECT_EQ(seen.defaultButton, "いいえ");
    showAndPress("q", Msg::YesNoCancel | Msg::DefaultButton3 | Msg::Question, "t", "はい", &seen);
    EXPECT_EQ(seen.defaultButton, "キャンセル");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

TEST(MsgBoxScript, AnswersInOrderAndDefaultsTheTitle)
{
    MsgBoxScript script;
    script.expect("保存しますか", Msg::No, "保存確認").expect("本当に保存しませんか", Msg::Yes, "Lumora");
    EXPECT_EQ(MsgBox("保存しますか", Msg::YesNoCancel, "保存確認"), Msg::No);
    EXPECT_EQ(MsgBox("本当に保存しませんか", Msg::YesNo), Msg::Yes);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].title, "Lumora");
}

TEST(MsgBoxScript, FailsOnAnUnexpectedBox)
{
    // The macro wants exactly one failure, so the inner EXPECT_EQ must hold: the unexpected box
    // answers Cancel.
    EXPECT_NONFATAL_FAILURE(
        {
            MsgBoxScript script;
            EXPECT_EQ(MsgBox("予定外", Msg::YesNoCancel), Msg::Cancel);
        },
        "unexpected message box");
    // Again a single failure: the mismatched box must not be reported as never shown as well.
    EXPECT_NONFATAL_FAILURE(
        {
            MsgBoxScript script;
            script.expect("あれ", Msg::OK);
            MsgBox("これ");
        },
        "expected \"あれ\", got \"これ\"");
    EXPECT_NONFATAL_FAILURE(
        {
            MsgBoxScript script;
            script.expect("題名", Msg::OK, "確認");
            MsgBox("題名", Msg::OKOnly, "削除");
        },
        "expected title");
}

TEST(MsgBoxScript, FailsWhenAnExpectedBoxNeverCame)
{
    // No box is opened, so the failure has to come as the script goes out of scope, still inside
    // the macro's block.
    EXPECT_NONFATAL_FAILURE(
        {
            MsgBoxScript script;
            script.expect("来ない", Msg::OK);
        },
        "never came");
}

TEST(MsgBoxScript, RestoresTheHandlerItReplaced)
{
    const RealBoxes real;
    {
        // The scripts nest: the inner one's end must bring back the outer one with 外 still
        // waiting, and the outer one's end the empty handler set by RealBoxes.
        MsgBoxScript outer;
        outer.expect("外", Msg::Yes);
        {
            MsgBoxScript inner;
            inner.expect("内", Msg::No);
            EXPECT_EQ(MsgBox("内", Msg::YesNo), Msg::No);
        }
        EXPECT_EQ(MsgBox("外", Msg::YesNo), Msg::Yes);
    }
    // Back to the real box.
    SeenBox seen;
    EXPECT_EQ(showAndPress("実物", Msg::OKOnly, QString(), "OK", &seen), Msg::OK);
    EXPECT_EQ(seen.text, "実物");
}
