#include "BusyCursor.h"
#include "CommonDialog.h"
#include "MessageBox.h"
#include "ModalDialog.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

bool NoOverrideCursor() {
    return QGuiApplication::overrideCursor() == nullptr;
}

// The pointer the program shows while the real window of `ask` is open, read
// from inside its modal loop and closed from there, so no test waits on a person.
Qt::CursorShape ShapeWhileOpen(const std::function<void()>& ask) {
    Qt::CursorShape shape = Qt::BitmapCursor; // no window opened
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr) << "no window open";
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shape = cursor ? cursor->shape() : Qt::ArrowCursor;
        open->done(0);
    });
    ask();
    return shape;
}

} // namespace

// Nested guards keep the wait cursor to the outermost's end; a box shown while
// busy records the busy command beneath; an exception restores the pointer.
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
    EXPECT_TRUE(boxes.Shown()[0].Busy);
    EXPECT_FALSE(boxes.Shown()[1].Busy);

    EXPECT_THROW(
        {
            const BusyCursor busy;
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_TRUE(NoOverrideCursor());
}

// Regression: a message box or dialog shown by a busy command kept the wait
// cursor while it waited for the user's answer.
TEST(BusyCursor, WindowsThatAskTheUserShowTheArrowAndTheWaitCursorComesBackAfter) {
    const auto openDialog = [] {
        CommonDialog dialog;
        dialog.Filter = "Data|*.ams";
        dialog.ShowOpen();
    };
    const auto modalDialog = [] {
        QDialog dialog;
        ShowModal(dialog, nullptr);
    };
    const auto box = [] { MsgBox("asked", MsgStyle::YesNo); };
    struct AskCase {
        const char* name;
        std::function<void()> ask;
    };
    const AskCase cases[] = {{"MessageBox", box}, {"FileDialog", openDialog}, {"ModalDialog", modalDialog}};
    for (const AskCase& row : cases) {
        SCOPED_TRACE(row.name);
        {
            const BusyCursor busy;
            EXPECT_EQ(ShapeWhileOpen(row.ask), Qt::ArrowCursor);
            EXPECT_TRUE(BusyCursorShown()) << "the command's wait cursor did not come back";
        }
        EXPECT_EQ(ShapeWhileOpen(row.ask), Qt::ArrowCursor);
        EXPECT_TRUE(NoOverrideCursor()) << "an idle window left a cursor set";
    }

    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    {
        const BusyCursor busy;
        box();
        openDialog();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Busy);
    EXPECT_FALSE(boxes.Shown()[0].WaitCursor);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_FALSE(dialogs.Shown()[0].WaitCursor);
}
