#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

// Real (unscripted) boxes on the offscreen platform. Each box is inspected
// from a timer inside its modal loop; a guard timer closes any box still open
// after a few seconds, so no test can block for ever.

namespace {

QMessageBox* OpenBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Runs probe(box) once the box is open, after delayMs.
void ProbeAfter(int delayMs, std::function<void(QMessageBox*)> probe) {
    QTimer::singleShot(delayMs, [probe] {
        QMessageBox* box = OpenBox();
        ASSERT_NE(box, nullptr) << "no box open";
        probe(box);
    });
}

class Guard {
public:
    explicit Guard(int ms) {
        mTimer.setSingleShot(true);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            if (QMessageBox* box = OpenBox()) {
                mFired = true;
                box->done(0);
            }
        });
        mTimer.start(ms);
    }
    bool Fired() const { return mFired; }

private:
    QTimer mTimer;
    bool mFired = false;
};

std::vector<QString> ButtonTexts(QMessageBox* box) {
    std::vector<QString> texts;
    for (QAbstractButton* button : box->buttons())
        texts.push_back(button->text());
    return texts;
}

QString StandardText(QMessageBox::StandardButton which) {
    QMessageBox reference;
    return reference.addButton(which)->text();
}

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

TEST(MessageBoxShown, TimeoutClosesTheBoxByItself) {
    Guard guard(6000);
    QString title;
    ProbeAfter(100, [&](QMessageBox* box) { title = box->windowTitle(); });
    const double start = Seconds();
    const int result =
        CustomMsgBox("Closing soon", MsgStyle::OKOnly + MsgStyle::Information, "Auto", 1, "&OK");
    const double elapsed = Seconds() - start;
    EXPECT_FALSE(guard.Fired()) << "the box did not close itself";
    EXPECT_EQ(result, MsgResult::OK);
    EXPECT_EQ(title, "Auto");
    EXPECT_GE(elapsed, 0.9);
    EXPECT_LT(elapsed, 5.0);
}

// An empty caption slot keeps the standard caption (never a blank button); the
// result names the button by its role.
TEST(MessageBoxShown, CaptionsRelabelAndEmptySlotKeepsStandardText) {
    Guard guard(5000);
    std::vector<QString> texts;
    QString title;
    ProbeAfter(100, [&](QMessageBox* box) {
        texts = ButtonTexts(box);
        title = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    const int result =
        CustomMsgBox("Overwrite?", MsgStyle::YesNo + MsgStyle::Question, "", 0, "&Overwrite", "");
    EXPECT_FALSE(guard.Fired());
    EXPECT_EQ(result, MsgResult::No);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), "&Overwrite"));
    EXPECT_TRUE(std::count(texts.begin(), texts.end(), StandardText(QMessageBox::No)));
    EXPECT_FALSE(StandardText(QMessageBox::No).isEmpty());
    EXPECT_EQ(title, QApplication::applicationName()); // empty title: the program's name
}

// A box's time-out belongs to that box: it cannot close a later box of the same title.
TEST(MessageBoxShown, TimerOfAnEarlierBoxLeavesTheNextOneOpen) {
    Guard guard(8000);
    ProbeAfter(100, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(CustomMsgBox("First", MsgStyle::OKOnly, "Same", 1), MsgResult::OK);

    bool stillOpen = false;
    ProbeAfter(1800, [&](QMessageBox* box) {
        stillOpen = box->isVisible() && box->text() == "Second";
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(CustomMsgBoxOwned(nullptr, "Second", MsgStyle::OKCancel, "Same", 0, "&OK", "&Cancel"),
              MsgResult::Cancel);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(guard.Fired());
}
