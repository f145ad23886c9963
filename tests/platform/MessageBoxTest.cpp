/*
 * Tests the message box calls without showing any box. ScriptedMessageBoxes answers each call in
 * turn and records what was asked; a call with no answer left takes the style's default button.
 * MessageBoxButtonResults lists each button's result for a style.
 */
#include "MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, ScriptedAnswersAreRecordedInOrder) {
    // Answers are used in order: the first box gets No and the second gets Yes.
    ScriptedMessageBoxes boxes{MsgResult::No, MsgResult::Yes};
    EXPECT_EQ(CustomMsgBox("First?", MsgStyle::YesNo + MsgStyle::Question, "T1", 0, "&Yes", "&No"),
              MsgResult::No);
    EXPECT_EQ(MsgBox("Second", MsgStyle::YesNo, "T2"), MsgResult::Yes);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "First?");
    // Buttons keeps the whole style that was passed, Question included, not only the button bits.
    EXPECT_EQ(boxes.Shown()[0].Buttons, 36);
    EXPECT_EQ(boxes.Shown()[0].Captions[1], "&No");
    EXPECT_TRUE(boxes.Shown()[0].Custom);
    EXPECT_FALSE(boxes.Shown()[1].Custom);
    EXPECT_EQ(boxes.Unused(), 0u);
}

TEST(MessageBox, UnscriptedBoxTakesTheDefaultButton) {
    ScriptedMessageBoxes boxes;
    // DefaultButton2 picks the second button of YesNo, which is No; DefaultButton3 picks the third
    // of YesNoCancel, which is Cancel.
    EXPECT_EQ(CustomMsgBox("Q", MsgStyle::YesNo + MsgStyle::DefaultButton2, ""), MsgResult::No);
    EXPECT_EQ(CustomMsgBox("Q", MsgStyle::YesNoCancel + MsgStyle::DefaultButton3, ""), MsgResult::Cancel);
    EXPECT_EQ(CustomMsgBox("Q", MsgStyle::OKOnly, ""), MsgResult::OK);
}

TEST(MessageBox, ButtonResultsFollowTheStyleBits) {
    struct Row { const char* name; int style; std::vector<int> results; };
    const Row rows[] = {
        {"OKOnly", 0, {1}},           {"OKCancel", 1, {1, 2}},     {"AbortRetryIgnore", 2, {3, 4, 5}},
        {"YesNoCancel", 3, {6, 7, 2}}, {"YesNo", 4 + 32 + 256, {6, 7}}, {"RetryCancel", 5, {4, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MessageBoxButtonResults(row.style), row.results);
    }
}
