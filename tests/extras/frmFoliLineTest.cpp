/*
 * Drives the foliation and lineation calculator through its widgets. The Calculator helper fills
 * the four direction boxes, the tests click the mode buttons and Command1, and the result is read
 * back from three labels. The form comes from the form registry, and the helper's destructor
 * unloads it and flushes pending deletes so that each test starts with a fresh form. Results are
 * compared as formatted text, leading space and one decimal included, so a change of number format
 * fails these tests just as a wrong angle would.
 */
#include "frmFoliLine.h"
#include "TestSupport.h"

#include "FormRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Calculator {
    frmFoliLine& form = Forms::FoliLine();
    ~Calculator() {
        Forms::Unload(&form);
        FlushDeletes();
    }
    void Enter(const char* dec1, const char* inc1, const char* dec2, const char* inc2) {
        form.txtDec1->setText(dec1);
        form.txtInc1->setText(inc1);
        form.txtDec2->setText(dec2);
        form.txtInc2->setText(inc2);
    }
    // Joins the declination, inclination and angle labels with "|", so a cleared form reads "||".
    std::string Result() const {
        return form.lblDec->text().toStdString() + "|" + form.lblInc->text().toStdString() + "|" +
               form.lblAngle->text().toStdString();
    }
};

} // namespace

TEST(frmFoliLine, GivesThePlaneOfTwoLineationsOrTheLineOfTwoPlanes) {
    // Expected values of the general rows from an independent script: direction
    // cosines (cos I cos D, cos I sin D, sin I), the cross product of the two
    // lines (or of the planes' poles at D + 180, 90 - dip) turned down, and the
    // arc cosine of the dot product.
    struct Row {
        const char* name;
        bool planes;
        const char *dec1, *inc1, *dec2, *inc2;
        const char* result;
    };
    const Row rows[] = {
        {"HorizontalLines", false, "0", "0", "90", "0", " 180.0| 0.0| 90.0 ( 90.0)"},
        {"UpwardPoleTurnsRound", false, "90", "0", "0", "0", " 0.0| 0.0| 90.0 ( 90.0)"},
        {"Angle30", false, "0", "0", "30", "0", " 180.0| 0.0| 30.0 ( 150.0)"},
        {"Angle150", false, "0", "0", "150", "0", " 180.0| 0.0| 30.0 ( 150.0)"},
        {"GeneralLines", false, "10", "20", "100", "30", " 67.8| 34.3| 80.2 ( 99.8)"},
        {"OpposedPlanes", true, "90", "45", "270", "45", " 180.0| 0.0| 90.0 ( 90.0)"},
        {"GeneralPlanes", true, "30", "40", "120", "60", " 55.8| 37.1| 67.5 ( 112.5)"},
        // equal lines have no common plane: the result is defined all the same
        {"EqualLines", false, "30", "20", "30", "20", " 180.0| 90.0| 0.0 ( 180.0)"},
        {"EqualPlanes", true, "30", "20", "30", "20", " 0.0| 0.0| 0.0 ( 180.0)"},
    };
    // One form serves every row. The mode is clicked before the boxes are filled, because
    // switching the mode empties them.
    Calculator calculator;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (row.planes ? calculator.form.optFoli : calculator.form.optLine)->click();
        calculator.Enter(row.dec1, row.inc1, row.dec2, row.inc2);
        calculator.form.Command1->click();
        EXPECT_EQ(calculator.Result(), row.result);
    }
}

TEST(frmFoliLine, OppositeLineationsGiveANumberNotAFailure) {
    Calculator calculator;
    calculator.Enter("30", "20", "210", "-20");
    calculator.form.Command1->click();
    // Exactly opposite lines give a 0-degree angle. The direction labels need only hold a plain
    // number, with no error or not-a-number text.
    EXPECT_EQ(calculator.form.lblAngle->text(), " 0.0 ( 180.0)");
    for (QLabel* label : {calculator.form.lblDec, calculator.form.lblInc}) {
        const std::string text = label->text().toStdString();
        EXPECT_EQ(text.find_first_not_of(" -0123456789."), std::string::npos) << text;
    }
}

TEST(frmFoliLine, SwitchingTheModeRenamesTheBoxesAndEmptiesThem) {
    Calculator calculator;
    frmFoliLine& form = calculator.form;
    EXPECT_EQ(form.windowTitle(), "Plane from Lineations       ");
    EXPECT_TRUE(form.optLine->isChecked());
    calculator.Enter("1", "2", "3", "4");
    form.Command1->click();
    // Switching the mode renames the input and output labels and clears both the boxes and the
    // result.
    form.optFoli->click();
    EXPECT_EQ(form.lblInput1->text(), "Foliation 1");
    EXPECT_EQ(form.lblInput2->text(), "Foliation 2");
    EXPECT_EQ(form.lblOutput->text(), "Lineation");
    EXPECT_EQ(calculator.Result(), "||");
    EXPECT_EQ(form.txtInc2->text(), "");

    calculator.Enter("1", "2", "3", "4");
    form.optLine->click();
    EXPECT_EQ(form.lblInput1->text(), "Lineation 1");
    EXPECT_EQ(form.lblOutput->text(), "Foliation");
    EXPECT_EQ(form.txtDec1->text(), "");

    calculator.Enter("1", "2", "3", "4");
    form.Command1->click();
    // cmdClear empties the result labels and the input boxes without a mode switch.
    form.cmdClear->click();
    EXPECT_EQ(calculator.Result(), "||");
    EXPECT_EQ(form.txtDec2->text(), "");
}
