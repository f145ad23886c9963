/*
 * Tests a list box whose entries carry text, colour and an optional integer value, with a Tag
 * stored on the control, and an UpDown that steps the number in a buddy line edit within a range.
 */
#include "ColorListBox.h"
#include "ControlTag.h"
#include "RuntimeError.h"
#include "UpDown.h"

#include <QLineEdit>

#include <gtest/gtest.h>

TEST(ColorListBox, EntriesCarryTextColourAndValue) {
    ColorListBox list;
    EXPECT_EQ(Tag(list), "");
    list.AddItem(" #", 0xC0FFFF);
    list.AddItem(" Kmean", 0xFFC0FF, 7);
    SetTag(list, "1");
    EXPECT_EQ(Tag(list), "1");
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ItemText(1), " Kmean");
    EXPECT_EQ(list.ItemColor(0), 0xC0FFFF);
    EXPECT_EQ(list.ItemValue(1), 7);
    list.SetListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    // Index 2 is past the two entries, so ItemText raises RuntimeError.
    EXPECT_THROW(list.ItemText(2), RuntimeError);
    list.Clear();
    // Clear also drops the selection back to -1.
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(UpDown, StepsTheBuddyTextWithinTheRange) {
    QLineEdit text;
    UpDown arrows;
    arrows.SetBuddy(&text);
    arrows.SetRange(1, 5);
    arrows.SetIncrement(2);
    int changes = 0;
    QObject::connect(&arrows, &UpDown::Change, [&] { ++changes; });
    text.setText("2");
    // 2 + 2 = 4.
    arrows.Step(1);
    EXPECT_EQ(text.text(), "4");
    // 4 + 2 = 6 lies above the maximum 5, so the text becomes 5.
    arrows.Step(1);
    EXPECT_EQ(text.text(), "5"); // clamped at the maximum
    text.setText("x");
    // Text that is not a number steps down to the minimum 1.
    arrows.Step(-1);
    EXPECT_EQ(text.text(), "1");
    EXPECT_EQ(changes, 3);
}
