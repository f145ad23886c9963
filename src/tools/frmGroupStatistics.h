#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <map>

class QGroupBox;
class QFrame;
class QLabel;

// The group statistics: the mean tensor of the specimens in use with its
// Jelinek and bootstrap confidence angles, and the mean-tensor value, average
// and standard error of Km and the eight factors. It computes nothing: the
// main window fills it from GroupMean and GroupBoot after every recomputation,
// shown or not, and each showing writes the last results again. Created hidden
// on first access.
class frmGroupStatistics : public QWidget {
    Q_OBJECT
public:
    frmGroupStatistics();

    // Writes the factor names of AnisoSet.FactorLabel; a slot named "0" gets an empty label.
    void AnisoFacName_Show();
    // Writes GroupMean and GroupBoot into the value cells; cells whose values
    // do not exist for the group size (or, for the bootstrap, for a data set
    // outside 5..100 records) are emptied.
    void AnisoView_DisplayGroupStatistics();

    // Colours the value cells.
    void Form_Load();
    // Announces Closed: the main window releases its toolbar button and the
    // check of Analysis menu item 1.
    void Form_Unload();

    QGroupBox* fraJelinek;
    std::array<QLabel*, 64> lblJelinek{};
    std::array<QLabel*, 7> lblBootStat{};
    std::map<int, QFrame*> Line1; // 0, 20, 21

    // Where the frame draws its title, in the frame's coordinates.
    QRect TitleRect() const;

signals:
    // The window is unloading.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateUpperTable();
    void CreateLowerTable();
    void KeepGroupSizeClearOfTitle();
    QLabel* AddLabel(int x, int y, int width, const char* caption, int kind);
    void AddLine(int index, int x1, int x2, int y);
};

namespace Forms {
frmGroupStatistics& GroupStatistics();
} // namespace Forms
