/*
 * Exercises the About box and the splash form, both obtained through the Forms registry, by
 * checking their texts and colours against the build's data. It then drives them as a user would:
 * a click on the maker label opens one URL and leaves the box loaded, while CLOSE or a
 * double-click on the splash frame unloads the form.
 */
#include "frmAbout.h"
#include "AppInfo.h"
#include "FormRegistry.h"
#include "OpenUrl.h"
#include "TestSupport.h"
#include "frmSplash.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(frmAbout, ShowsVersionReleaseAndOpensTheMakersPage) {
    frmAbout& about = Forms::About();
    EXPECT_EQ(about.windowTitle(), "About Fabrilo5");
    EXPECT_EQ(about.Label1[1]->text(), "Fabrilo5");
    EXPECT_EQ(about.Label1[0]->text().toStdString(), AppDescription());
    // the build's version 5.0.0: the revision as two digits
    EXPECT_EQ(about.lblVersion[0]->text(), "Version: 5.0.00");
    EXPECT_TRUE(about.lblVersion[1]->text().startsWith("Release: "));
    EXPECT_EQ(about.Label1[1]->palette().color(QPalette::WindowText), QColor(58, 94, 174));
    EXPECT_EQ(about.cmdCLOSE->text(), "CLOSE");
    EXPECT_EQ(about.cmdCLOSE->toolTip(), "Close window (Esc)");

    // While urls lives, the test reads through urls.Opened() which URLs the label click asked to
    // open.
    RecordedUrls urls;
    // Only the release is sent, so the label acts on mouse-up; a press alone opens nothing here.
    QTest::mouseRelease(about.lblOrvel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(urls.Opened(), (std::vector<std::string>{MakerUrl()}));
    EXPECT_FALSE(MakerUrl().empty());
    EXPECT_TRUE(Forms::IsLoaded("frmAbout")); // the box stays open

    about.cmdCLOSE->click();
    // IsLoaded is checked only after FlushDeletes, so any deletion that the close queued has run
    // first.
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmAbout"));
}

TEST(frmSplash, FilledWhenLoadedAndClosedByADoubleClick) {
    frmSplash& splash = Forms::Splash();
    EXPECT_EQ(splash.lblProductName->text(), "Fabrilo5");
    EXPECT_EQ(splash.lblVersion->text(), "Version: 5.0.00");
    EXPECT_EQ(splash.lblRelease->palette().color(QPalette::WindowText), QColor(58, 94, 174));
    EXPECT_EQ(splash.lblAddress->palette().color(QPalette::Window), QColor(58, 94, 174));
    splash.show();
    QTest::mouseDClick(splash.Fra1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmSplash"));
}
