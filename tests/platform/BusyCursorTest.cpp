#include "BusyCursor.h"
#include "MessageBox.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

bool NoOverrideCursor() {
    return QGuiApplication::overrideCursor() == nullptr;
}

} // namespace

// Nested guards keep the wait cursor to the outermost's end; a box shown while
// busy records that the wait cursor showed; an exception restores the pointer.
TEST(BusyCursor, ShowsTheWaitCursorWhileAliveAndRestoresItOnEveryWayOut) {
    ASSERT_TRUE(NoOverrideCursor());
    EXPECT_FALSE(BusyCursorShown());
    ScriptedMessageBoxes boxes;
    {
        const BusyCursor outer;
        EXPECT_TRUE(BusyCursorShown());
        {
            const BusyCursor inner;
            EXPECT_TRUE(BusyCursorShown());
        }
        EXPECT_TRUE(BusyCursorShown()) << "the inner guard ended the outer's wait cursor";
        MsgBox("busy");
    }
    EXPECT_TRUE(NoOverrideCursor());
    MsgBox("idle");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[0].WaitCursor);
    EXPECT_FALSE(boxes.Shown()[1].WaitCursor);

    EXPECT_THROW(
        {
            const BusyCursor busy;
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_TRUE(NoOverrideCursor());
}
