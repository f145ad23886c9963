#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class Canvas;
class ProgressBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// The contour plot: a density contour diagram of one kind of direction of the
// records in use (Kmax, Kint, Kmin, foliation poles or lineations) on an
// equal-area net. It reads the directions itself when it opens and on each
// command; the main window never refreshes it. Modeless, owned by the main
// window; created on first access.
class frmContour : public QDialog {
    Q_OBJECT
public:
    frmContour();

    // Places the window, loads the Kmax directions and draws them on the empty net.
    void Form_Load();
    // Announces Closed: the main window releases its toolbar button and the
    // check of Analysis menu item 3.
    void Form_Unload();

    void optDisplay_Click(int Index);
    void optDiscrete_Click(int Index);
    void chkDataPoint_Click();
    void chkShowContours_Click();
    void chkShowGridPoints_Click();
    // Counts with the smoothing of txtSmooth, a whole number with blanks around
    // it allowed; a text that is not wholly a whole number, a value outside
    // -32768..32767, or one whose densities leave the float range or vanish, is
    // refused with a message and the field gets back its last good value.
    void cmdCount_Click();
    // Reloads the directions and shows them on the empty net; the old count is dropped.
    void cmdRedraw_Click();
    void Command1_Click();
    void cmdCopyToClipboard_Click();
    void cmdPendaroExport_Click();
    void cmdCLOSE_Click();

    Canvas* picContour;
    ProgressBar* vbalProgressBar1;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 6> optDisplay{}; // 1..5
    QPushButton* cmdRedraw;
    QGroupBox* fraContours;
    std::array<QRadioButton*, 2> optDiscrete{};
    QGroupBox* Frame3;
    QCheckBox* chkDataPoint;
    QCheckBox* chkShowContours;
    QCheckBox* chkShowGridPoints;
    QCheckBox* chkProgressBar;
    QGroupBox* fraSmooth;
    QLineEdit* txtSmooth;
    UpDown* udSmooth;
    QPushButton* cmdCount;
    QPushButton* cmdCopyToClipboard;
    QPushButton* Command1;
    QPushButton* cmdCLOSE;
    QPushButton* cmdPendaroExport;
    QLabel* lblLevels;
    QLabel* lblContour;

    // A count of the shown directions is in the grid.
    bool Counted = false;
    int16_t DisplayMode = 0;
    int16_t DiscreteMode = 0;
    bool ShowGrid = false, ShowData = false, ShowContours = false;
    float MeanDensity = 0, MaxDensity = 0;

signals:
    // The window is unloading.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc presses the cancel button "Refresh".
    void reject() override;

private:
    void CreateControls();
    void CreateInputFrame();
    void CreateShowFrames();
    void CreateButtons();
    void ConnectHandlers();
    void LoadContourData();
    bool CountDensity();
    void DrawContours();
    void DrawGridPoints();
    void PlotDataPoints();
    void DrawBlankNet();
    // Clears, then draws the contours of a count and the grid and data points asked for.
    void RedrawFromCount(bool gridPoints, bool dataPoints);
    void CopyContourData();
    void ExportPendaroData();
    // Refuses the smoothing: the message, then the last good value back in the field.
    void RefuseSmoothing(const std::string& message);

    int16_t mGoodSmoothing = 64;
};

namespace Forms {
frmContour& Contour();
} // namespace Forms
