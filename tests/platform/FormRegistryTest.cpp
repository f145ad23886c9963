/*
 * Checks that a FormSlot makes its window hidden on first Get and returns that same window
 * afterwards, that the registry lists loaded names in the order they were loaded, and that a
 * window leaves the registry through Unload, through UnloadAll or through a plain delete.
 */
#include "FormRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

class TestFormA : public QWidget {};
class TestFormB : public QWidget {};

FormSlot<TestFormA> SlotA("frmA");
FormSlot<TestFormB> SlotB("frmB");

// Runs pending deletions so that an unload has taken effect before the registry is read.
void DeleteLaterNow() {
    FlushDeletes();
}

} // namespace

TEST(FormRegistry, CreatesOnFirstAccessAndUnloadsAll) {
    EXPECT_FALSE(SlotA.Loaded());
    TestFormA& a = SlotA.Get();
    EXPECT_EQ(&SlotA.Get(), &a);
    EXPECT_FALSE(a.isVisible()); // created hidden
    SlotB.Get();
    EXPECT_EQ(Forms::LoadedNames(), (std::vector<std::string>{"frmA", "frmB"}));

    Forms::Unload(&a);
    DeleteLaterNow();
    EXPECT_FALSE(Forms::IsLoaded("frmA"));
    SlotA.Get(); // a fresh window after an unload
    EXPECT_EQ(Forms::LoadedNames(), (std::vector<std::string>{"frmB", "frmA"}));

    Forms::UnloadAll("frmA");
    DeleteLaterNow();
    EXPECT_EQ(Forms::LoadedNames(), (std::vector<std::string>{"frmA"}));
    EXPECT_FALSE(SlotB.Loaded());

    // a window deleted directly leaves the registry too
    delete &SlotA.Get();
    EXPECT_FALSE(SlotA.Loaded());
    EXPECT_TRUE(Forms::LoadedNames().empty());
}
