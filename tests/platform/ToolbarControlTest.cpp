#include "ToolbarControl.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ToolbarControl, ButtonsByIndexGroupsAndValueWithoutClick) {
    ToolbarControl bar;
    using K = ToolButtonKind;
    for (K kind : {K::Plain, K::Check, K::Separator, K::Group, K::Group, K::Placeholder, K::Group, K::Group})
        bar.AddButton(kind, "tip");
    ASSERT_EQ(bar.Count(), 8);
    EXPECT_EQ(bar.Kind(6), K::Placeholder);

    std::vector<std::pair<int, int>> clicks; // index and the button's value seen by the handler
    QObject::connect(&bar, &ToolbarControl::ButtonClick, [&](int index) {
        clicks.push_back({index, bar.Value(index)});
    });

    bar.SetValue(4, 1);
    bar.SetValue(2, 1);
    EXPECT_TRUE(clicks.empty()); // code sets buttons without firing the click
    EXPECT_EQ(bar.Value(4), 1);

    bar.Click(5); // the other button of the group
    EXPECT_EQ(bar.Value(5), 1);
    EXPECT_EQ(bar.Value(4), 0);
    EXPECT_EQ(bar.Value(7), 0); // a separate group after the placeholder

    bar.Click(2); // check button released by the click
    bar.Click(1);
    bar.Click(3); // separators do nothing
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{5, 1}, {2, 0}, {1, 0}}));
    EXPECT_EQ(bar.Value(1), 0);

    bar.SetValue(8, 1);
    EXPECT_EQ(bar.Value(8), 1);
    EXPECT_EQ(bar.Value(5), 1);
    EXPECT_EQ(bar.ToolTip(1), "tip");

    try {
        bar.Value(9);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::SubscriptOutOfRange);
    }
}
