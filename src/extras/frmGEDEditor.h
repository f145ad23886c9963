#pragma once

#include "AnisoSpecimen.h"
#include "CommonDialog.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class GridControl;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

// The editor of GED geological files: opens one or several files into
// GedSpecimens, shows the site header and up to 100 records in an editable
// grid, checks edited angles, hides rows and writes the shown records back as
// one GED file. GedSpecimens, GedSpecimenCount and GedFile outlive the window:
// SAVE, CANCEL and File > Close empty them, the close box does not.
class frmGEDEditor : public QWidget {
    Q_OBJECT
public:
    frmGEDEditor();

    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuOpen;
    QAction* mnuClose;
    QGroupBox* Fra2;
    QLineEdit* txtSite;
    QLineEdit* txtLon;
    QLineEdit* txtLat;
    QGroupBox* Fra3;
    QLineEdit* txtRock;
    QLineEdit* txtStrat;
    QLineEdit* txtLitho;
    QLineEdit* txtRegio;
    QGroupBox* Fra7;
    std::array<QLabel*, 5> lblOP{};    // 1..4
    std::array<QComboBox*, 5> cboOP{}; // 1..4
    GridControl* scgEditAniso;
    QGroupBox* fraCommands;
    QPushButton* cmdDelete;
    QPushButton* cmdRestore;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    CommonDialog dlgOpen;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateHeaderFrames();
    void CreateGrid();
    void ConnectHandlers();

    void Form_Load();
    void mnuOpen_Click();
    void mnuClose_Click();
    void scgEditAniso_BeforeEdit(int row, int col, bool* cancel);
    void scgEditAniso_CellChange(int row, int col, bool* cancel);
    void scgEditAniso_MouseDown(int button, int shift, float x, float y);
    void cmdDelete_Click();
    void cmdRestore_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void ClearGEDHeader();
    void ShowGEDRecords();
    void GridToGEDRecords();
    // Opens a new, empty record list that SAVE writes to path.
    void StartNewFile(const std::string& path);
    // Base caption, the shown path shortened to the window and the record count.
    void ShowFileCaption(const std::string& shownPath);
    // The records that SAVE writes: those of rows not hidden and not emptied.
    int16_t RecordsToSave(SpecimenList& list) const;
    // Empties the records and the file name, then unloads the window.
    void ForgetRecordsAndUnload();

    std::string mBaseCaption;
};

// Shows the GED editor modeless and without an owner window, loading it first
// when needed. Records that survive an earlier session are not shown again.
void OpenGedEditor();

namespace Forms {
frmGEDEditor& GEDEditor();
} // namespace Forms
