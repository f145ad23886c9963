/*
 * Checks that a new clsBRCD holds empty text, zero numbers and an invalid date and time, and that
 * a copy owns its fields, so changing the copy's name or date leaves the original unchanged.
 */
#include "clsBRCD.h"

#include <QDate>

#include <gtest/gtest.h>

TEST(clsBRCD, NewRecordIsEmptyAndCopiesKeepTheirOwnValues) {
    clsBRCD record;
    EXPECT_EQ(record.SpecName, "");
    EXPECT_EQ(record.Index, 0);
    EXPECT_EQ(record.KMassIm, 0.0f);
    EXPECT_FALSE(record.MDate.isValid());
    EXPECT_FALSE(record.MTime.isValid());
    EXPECT_EQ(record.Note, "");

    record.SpecName = "KX1-04";
    record.KRe = 1.25e-4f;
    record.MDate = QDate(2026, 3, 1);
    clsBRCD copy = record;
    copy.SpecName = "KX1-05";
    copy.MDate = QDate(2026, 3, 2);
    EXPECT_EQ(record.SpecName, "KX1-04");
    EXPECT_EQ(record.MDate.toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(copy.KRe, 1.25e-4f);
}
