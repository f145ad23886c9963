/*
 * Exercises the main window's graphics export. The fixture loads twelve slightly varying records,
 * shows them, ticks all four pane boxes (stereonet, histogram, both XY plots) and clears both XY
 * plots' connect-lines boxes. Each test then copies or saves through the menu or the toolbar.
 * Copies are read back from the clipboard as a metafile with a fixed leading header and as a 900 x
 * 800 bitmap. Saves run through scripted file dialogs and message boxes into a fresh folder per
 * test. Drawings are also replayed into recording and painter device contexts to compare calls and
 * pixels.
 */
#include "AnisoSpecimen.h"
#include "AnisoViewTestSupport.h"
#include "Canvas.h"
#include "CommonDialog.h"
#include "GraphicsExport.h"
#include "MessageBox.h"
#include "MetafileDeviceContext.h"
#include "QPainterDeviceContext.h"
#include "RecordingDeviceContext.h"
#include "SafeWrite.h"
#include "TestSupport.h"
#include "ToolbarControl.h"
#include "frmFabrilo.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The 22 bytes that every copied or saved metafile must begin with, compared as HexBytes text; the
// tests only match it and never build it.
const char* const PlaceableHeader = "D7 CD C6 9A 00 00 00 00 00 00 84 03 20 03 64 00 00 00 00 00 D1 57";
// Description|pattern pairs; the filter indices the tests pass count these pairs from one: 1 wmf,
// 2 bmp, 3 gif, 4 tif, 5 png, 6 jpg.
const char* const GraphicsFilter =
    "Windows metafile (*.wmf)|*.wmf|Bitmap Files (*.bmp)|*.bmp|"
    "Graphics Interchange Format (*.gif)|*.gif|Tagged Image Format (*.tif)|*.tif|"
    "Portable Network Graphics (*.png)|*.png|"
    "Joint Photographic Experts Group (*.jpg)|*.jpg|";
// Pen colour by which the connect-box test picks polylines; polylines of any other colour are
// skipped.
constexpr ColorRef Cyan = 0xFFFF00;

// Twelve records of one site, taken as geographic, whose tensors turn and
// stretch a little from one to the next, so that every pane has a spread.
void LoadTwelveRecords() {
    std::vector<AnisoSpecimen> records;
    for (int i = 1; i <= 12; ++i) {
        AnisoSpecimen s;
        s.Name = "G" + std::to_string(i);
        s.Program = "Merux";
        s.InUse = true;
        for (int c = 1; c <= 4; ++c)
            s.CoorAvail[c] = true;
        // The diagonal grows and shrinks step by step, and the off-diagonal terms cycle with
        // periods 5, 3 and 4; for example, i = 5 gives 1.06, 0.98, 0.95, 0, 0.012, -0.004.
        const double tensor[6] = {1 + 0.012 * i,  1.0 - 0.004 * i, 0.95,
                                  0.01 * (i % 5), 0.006 * (i % 3), -0.004 * (i % 4)};
        for (int k = 1; k <= 6; ++k)
            s.Re.Tensor[k] = tensor[k - 1];
        // Kmean runs from 1.1e-4 for G1 to 2.2e-4 for G12, so the histogram has a range to spread
        // over.
        s.Re.Kmean = 1e-4 * (1 + 0.1 * i);
        records.push_back(s);
    }
    LoadRecords(records);
}

// Generous boxes around every text the picture draws, from its position, font
// height, length and alignment: the converter sets text in its own fonts, so
// the comparison of lines looks outside them.
std::vector<QRect> TextBoxes(const RecordingDeviceContext& dc) {
    std::vector<QRect> boxes;
    for (const DcCall& call : dc.Calls("TextOut")) {
        const int x = call.Args[0];
        const int y = call.Args[1];
        const int h = std::abs(call.Font.Height);
        // The width is guessed at three quarters of the font height per character: 8 characters at
        // height 20 give 120.
        const int w = static_cast<int>(call.Text.size()) * h * 3 / 4;
        QRect box;
        // Text with this escapement gets a box laid along y, centred on its anchor: three heights
        // wide and twice the guessed length plus two heights tall.
        if (call.Font.Escapement == 900) {
            box = QRect(x - h - h / 2, y - w - h, 2 * h + h, 2 * w + 2 * h);
        } else {
            const int align = call.TextAlign & TextAlign::Center;
            // Centred text spreads half its width to either side of x, right-aligned text ends at
            // x, and any other text starts at x.
            const int left = align == TextAlign::Center ? x - w / 2 : align == TextAlign::Right ? x - w : x;
            // Baseline-aligned text rises one height above y; otherwise the box hangs below y with
            // half a height of room for descenders.
            const int top = (call.TextAlign & TextAlign::Baseline) == TextAlign::Baseline ? y - h : y;
            box = QRect(left, top, w, h + h / 2);
        }
        // Four more pixels on every side, so right-aligned text at x = 100 with w = 120 covers x
        // from -24 to 104.
        boxes.push_back(box.adjusted(-4, -4, 4, 4));
    }
    return boxes;
}

class frmFabriloGraphics : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the test and found empty by the cancel test, and
    // an empty DataFile, so a proposed file name comes only from what a test sets.
    frmFabriloGraphics() : Main(MainWindow()) {
        Folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        DataFile.clear();
        LoadTwelveRecords();
        Main.DisplayData(true);
        // Every pane is ticked because export leaves unticked (and greyed) panes out, as the
        // empty-page and lower-left tests show.
        for (QCheckBox* box : {Main.Stereo().chkStereo, Main.Histogram().chkHisto, Main.XYPlot1().chkXYPlot,
                               Main.XYPlot2().chkXYPlot})
            box->setCheckState(Qt::Checked);
        // Both connect boxes start clear, so a test can tick one and find its lines in that plot
        // alone.
        Main.XYPlot1().chkXYPlotLines->setChecked(false);
        Main.XYPlot2().chkXYPlotLines->setChecked(false);
    }
    // Clears the data and the data-file name so the next test's window starts without records.
    ~frmFabriloGraphics() override {
        ClearData();
        DataFile.clear();
    }

    // Saves through the menu with one scripted dialog answer and a quiet message box.
    std::vector<ShownMessageBox> Save(const fs::path& file, int16_t filterIndex,
                                      std::initializer_list<int> answers = {}) {
        // One dialog answer picks the file and the filter. The message boxes answer in the given
        // order, and the boxes shown are returned so a successful save can be checked to show
        // none.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({file.string()}, filterIndex)};
        ScriptedMessageBoxes boxes(answers);
        Main.mnuGraphicsSave->trigger();
        return boxes.Shown();
    }

    frmFabrilo& Main;
    fs::path Folder;
};

} // namespace

TEST_F(frmFabriloGraphics, CopyPutsTheClipboardPageAsMetafileAndBitmap) {
    QGuiApplication::clipboard()->clear();
    Main.mnuGraphicsCopy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/x-wmf"));
    const QByteArray wmf = data->data("image/x-wmf");
    const std::string bytes(wmf.constData(), static_cast<size_t>(wmf.size()));
    // the real 9 x 8 inch page of 900 x 800 units, so a pasted net stays round
    EXPECT_EQ(HexBytes(bytes.substr(0, 22)), PlaceableHeader);
    // The double word after the first six metafile header bytes must equal the file's length past
    // the 22-byte header in 16-bit words.
    EXPECT_EQ(DWordAt(bytes, 22 + 6), (bytes.size() - 22) / 2);
    EXPECT_GT(bytes.size(), 2000u) << "all four panes are drawn";
    const QImage bitmap = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bitmap.size(), QSize(900, 800));
    bitmap.save(QString::fromStdString((TestOutputFolder() / "graphics-clipboard.png").string()));

    // the toolbar's button 9 puts the same picture
    QGuiApplication::clipboard()->clear();
    // The toolbar path must produce byte-identical data, so both routes share one drawing.
    Main.Toolbar1_ButtonClick(9);
    const QByteArray again = QGuiApplication::clipboard()->mimeData()->data("image/x-wmf");
    EXPECT_EQ(std::string(again.constData(), static_cast<size_t>(again.size())), bytes);
}

TEST_F(frmFabriloGraphics, XYPlotOneAloneFillsOnlyTheLowerLeftOfThePage) {
    // a picture of every pane first: the next one must show nothing of it
    Main.mnuGraphicsCopy->trigger();
    // a greyed box leaves its pane out as a clear one does
    Main.Stereo().chkStereo->setCheckState(Qt::PartiallyChecked);
    Main.Histogram().chkHisto->setCheckState(Qt::Unchecked);
    Main.XYPlot2().chkXYPlot->setCheckState(Qt::PartiallyChecked);
    Main.mnuGraphicsCopy->trigger();
    const QImage bitmap = QGuiApplication::clipboard()->image();
    ASSERT_EQ(bitmap.size(), QSize(900, 800));
    const QRect ink = InkBox(bitmap);
    ASSERT_FALSE(ink.isEmpty());
    // the frame runs from (60, 420) to (380, 620); title, labels and colour bar
    // stay close to it
    EXPECT_LE(ink.left(), 60);
    EXPECT_GE(ink.right(), 380);
    // The allowed box is x 0..459 and y 380..799: 40 pixels above the frame, 79 beyond its right
    // and 180 below, with the upper half and the right side blank.
    EXPECT_TRUE(QRect(0, 380, 460, 420).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST_F(frmFabriloGraphics, NoTickedBoxGivesAnEmptyPageOfTheSameSize) {
    for (QCheckBox* box : {Main.Stereo().chkStereo, Main.Histogram().chkHisto, Main.XYPlot1().chkXYPlot,
                           Main.XYPlot2().chkXYPlot})
        box->setCheckState(Qt::Unchecked);
    Main.mnuGraphicsCopy->trigger();
    const QByteArray wmf = QGuiApplication::clipboard()->mimeData()->data("image/x-wmf");
    const std::string bytes(wmf.constData(), static_cast<size_t>(wmf.size()));
    EXPECT_EQ(HexBytes(bytes.substr(0, 22)), PlaceableHeader);
    // header, window extent, mapping mode, end record: 9 + 5 + 4 + 3 words
    EXPECT_EQ(bytes.size(), 22u + 2 * 21);
    const QImage bitmap = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bitmap.size(), QSize(900, 800));
    // With nothing drawn, the bitmap still has the full page size but no ink.
    EXPECT_TRUE(InkBox(bitmap).isEmpty());
}

TEST_F(frmFabriloGraphics, EachXYPlotKeepsItsOwnConnectBox) {
    Main.XYPlot2().chkXYPlotLines->setChecked(true);
    RecordingDeviceContext dc;
    DrawGraphicsPicture(dc, Main.ExportedPanes(), FileGraphicsLayout(MetafileGraphicsScale),
                        Main.PaneDrawers());
    EXPECT_TRUE(dc.Problems().empty());
    int inFirst = 0;
    int inSecond = 0;
    for (const DcCall& call : dc.Calls("Polyline")) {
        if (call.Pen.Color != Cyan)
            continue;
        // Each polyline's x extent comes from its even-indexed arguments, because the arguments
        // are x, y point pairs.
        int left = 1 << 30, right = -(1 << 30);
        for (size_t i = 0; i < call.Args.size(); i += 2) {
            left = std::min(left, call.Args[i]);
            right = std::max(right, call.Args[i]);
        }
        // XY plot 1's frame spans x 60..380, XY plot 2's 530..850
        inFirst += right <= 380;
        inSecond += left >= 530 && right <= 850;
    }
    EXPECT_EQ(inFirst, 0);
    EXPECT_GE(inSecond, 1);
}

TEST_F(frmFabriloGraphics, SaveDialogProposesTheBaseNameAndKeepsTheRest) {
    struct DialogCase {
        const char* name;
        const char* dataFile;
        const char* proposed;
        bool toolbar;
    };
    const DialogCase cases[] = {
        {"DataFileOpen", "/data/north/site7.ams", "site7", false},
        {"NoDataFileButtonTen", "", "", true},
    };
    // Each case cancels a dialog that must still show the filter index, directory and flags left
    // by the last export. The proposed name is the data file's stem, site7 for
    // /data/north/site7.ams, and blank when no data file is set.
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataFile = c.dataFile;
        Main.dlgExport.FilterIndex = 5;
        Main.dlgExport.InitDir = "/pictures/last";
        Main.dlgExport.Flags = DialogFlags::OverwritePrompt;
        ScriptedFileDialogs dialogs{FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes;
        if (c.toolbar)
            Main.Toolbar1_ButtonClick(10);
        else
            Main.mnuGraphicsSave->trigger();
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        const ShownFileDialog& shown = dialogs.Shown()[0];
        EXPECT_TRUE(shown.Save);
        EXPECT_EQ(shown.DialogTitle, "Save graphics");
        EXPECT_EQ(shown.Filter, GraphicsFilter);
        EXPECT_EQ(shown.FileName, c.proposed);
        EXPECT_EQ(shown.FilterIndex, 5);
        EXPECT_EQ(shown.InitDir, "/pictures/last");
        EXPECT_EQ(shown.Flags, DialogFlags::OverwritePrompt);
        EXPECT_TRUE(boxes.Shown().empty()) << "a cancel saves nothing and says nothing";
    }
    // Both cancels leave the folder empty.
    EXPECT_TRUE(fs::is_empty(Folder));
}

TEST_F(frmFabriloGraphics, MetafileFilterWritesAPlaceableMetafileWhateverTheName) {
    // The .png name is ignored because filter 1 decides the format: the file gets the placeable
    // header, a standard header whose size field matches its length, and the fixed closing six
    // bytes.
    const fs::path file = Folder / "x.png";
    EXPECT_TRUE(Save(file, 1).empty());
    const std::string bytes = ReadFileBytes(file);
    ASSERT_GT(bytes.size(), 22u + 18u);
    EXPECT_EQ(HexBytes(bytes.substr(0, 22)), PlaceableHeader);
    // the standard header: memory metafile, 9 words, version 3.0, size in words
    EXPECT_EQ(HexBytes(bytes.substr(22, 6)), "01 00 09 00 00 03");
    EXPECT_EQ(DWordAt(bytes, 22 + 6), (bytes.size() - 22) / 2);
    EXPECT_EQ(HexBytes(bytes.substr(bytes.size() - 6)), "03 00 00 00 00 00");
    // The dialog keeps the filter just used for the next save.
    EXPECT_EQ(Main.dlgExport.FilterIndex, 1);
}

TEST_F(frmFabriloGraphics, EveryBitmapTypeDecodesAtTheFullPage) {
    struct BitmapCase {
        const char* name;
        int16_t filter;
        const char* file;
        const char* format;
    };
    const BitmapCase cases[] = {
        {"Bmp", 2, "p.bmp", "bmp"}, {"Gif", 3, "p.gif", "gif"},   {"Tiff", 4, "p.tif", "tiff"},
        {"Png", 5, "p.png", "png"}, {"Jpeg", 6, "p.JPG", "jpeg"},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Folder / c.file;
        EXPECT_TRUE(Save(file, c.filter).empty());
        QImageReader reader(QString::fromStdString(file.string()));
        EXPECT_EQ(reader.format().toStdString(), c.format);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // 1440 x 1280 is 1.6 times the 900 x 800 clipboard page in each direction.
        EXPECT_EQ(image.size(), QSize(1440, 1280));
        if (c.filter == 5) {
            // the net's circle crosses the horizontal through its centre (352, 320)
            // 256 pixels to either side
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            // At x 96 and x 607, any non-white pixel within two columns on the centre row counts
            // as the circle.
            for (int x : {352 - 256, 352 + 255}) {
                bool ink = false;
                for (int dx = -2; dx <= 2; ++dx)
                    ink |= (rgb.pixel(x + dx, 320) & 0xFFFFFF) != 0xFFFFFF;
                EXPECT_TRUE(ink) << x;
            }
            fs::copy_file(file, TestOutputFolder() / "graphics-file.png",
                          fs::copy_options::overwrite_existing);
        }
    }
}

TEST_F(frmFabriloGraphics, FailedSavesAreReportedAndLeaveTheOldFile) {
    struct FailureCase {
        const char* name;
        const char* file;
        int16_t filter;
        bool existing;
        bool fault;
    };
    // The first two names are refused for the chosen bitmap filter. The last two are written, but
    // the final rename fails, so the old file must survive.
    const FailureCase cases[] = {
        {"BitmapWithoutExtension", "plots", 5, false, false},
        {"BitmapOfMetafileType", "plots.wmf", 2, false, false},
        {"BitmapWriteFails", "plots.png", 5, true, true},
        {"MetafileWriteFails", "plots.wmf", 1, true, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Folder / c.file;
        if (c.existing)
            WriteFileBytes(file, "old picture");
        std::vector<ShownMessageBox> shown;
        {
            // The fault lives only inside this block and is gone before the next case.
            std::optional<ScopedWriteFault> fault;
            if (c.fault)
                fault.emplace(WriteStep::Rename);
            // Yes answers an overwrite question for an existing file and OK dismisses the report;
            // in every case the report is the last box shown.
            shown = Save(file, c.filter, {MsgResult::Yes, MsgResult::OK});
        }
        const ShownMessageBox& report = shown.back();
        EXPECT_EQ(report.Prompt, file.string() + "\r\nFile was not saved!");
        EXPECT_EQ(report.Buttons, MsgStyle::Exclamation);
        EXPECT_EQ(report.Title, "Export graphics");
        EXPECT_EQ(report.Captions[0], "&OK");
        if (c.existing)
            EXPECT_EQ(ReadFileBytes(file), "old picture");
        else
            EXPECT_FALSE(fs::exists(file));
        // Removing the file lets the next case decide for itself whether a file exists.
        fs::remove(file);
    }
}

TEST_F(frmFabriloGraphics, OverwriteQuestionNoAsksAgainYesReplaces) {
    const fs::path file = Folder / "plots.wmf";
    WriteFileBytes(file, "old picture");
    {
        // After No the dialog reopens with the chosen name, and the second answer cancels it so
        // nothing is written.
        ScriptedFileDialogs dialogs{FileDialogAnswer::Choose({file.string()}, 1),
                                    FileDialogAnswer::Cancelled()};
        ScriptedMessageBoxes boxes{MsgResult::No};
        Main.mnuGraphicsSave->trigger();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const ShownMessageBox& question = boxes.Shown()[0];
        EXPECT_EQ(question.Prompt,
                  file.string() + "\r\n\r\nThis file already exists.\r\nOverwrite existing file?");
        EXPECT_EQ(question.Buttons, 292);
        EXPECT_EQ(question.Title, "Save graphics");
        EXPECT_EQ(question.Captions[0], "&Yes");
        EXPECT_EQ(question.Captions[1], "&No");
        ASSERT_EQ(dialogs.Shown().size(), 2u);
        EXPECT_EQ(dialogs.Shown()[1].FileName, file.string()) << "the dialog comes back with the chosen name";
        EXPECT_EQ(ReadFileBytes(file), "old picture");
    }
    // The second attempt answers Yes, and its only box is the question, so the file is replaced
    // without a report.
    const std::vector<ShownMessageBox> shown = Save(file, 1, {MsgResult::Yes});
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(HexBytes(ReadFileBytes(file).substr(0, 22)), PlaceableHeader);
}

TEST_F(frmFabriloGraphics, SavedMetafileDrawsTheLinesOfTheScreenDrawing) {
    const QString converter = QStandardPaths::findExecutable("wmf2gd");
    if (converter.isEmpty())
        GTEST_SKIP() << "wmf2gd (libwmf-bin) is not installed";
    const fs::path file = Folder / "plots.wmf";
    ASSERT_TRUE(Save(file, 1).empty());
    std::string bytes = ReadFileBytes(file);

    // The converter makes its picture of what is drawn, not of the page: two
    // white pixels in the page's corners, after the extent and mapping mode,
    // make it take the whole page.
    MetafileDeviceContext corners;
    corners.SetPixel(0, 0, 0xFFFFFF);
    corners.SetPixel(899, 799, 0xFFFFFF);
    const std::string cornerBits = corners.CloseMetaFile();
    // The fragment's 18-byte standard header and 6-byte end record are cut, leaving only the two
    // pixel records.
    const std::string cornerRecords = cornerBits.substr(18, cornerBits.size() - 18 - 6);
    // They go in past the placeable header (22), the standard header (18), and the window extent
    // and mapping mode records (5 + 4 words = 18 bytes).
    bytes.insert(22 + 18 + 18, cornerRecords);
    // The size field is rewritten low byte first after the insertion; a 50022-byte file gives
    // 25000 words.
    const std::uint32_t words = static_cast<std::uint32_t>((bytes.size() - 22) / 2);
    for (size_t i = 0; i < 4; ++i)
        bytes[22 + 6 + i] = static_cast<char>((words >> (8 * i)) & 0xFF);
    const fs::path cornered = Folder / "plots-cornered.wmf";
    WriteFileBytes(cornered, bytes);
    const fs::path png = TestOutputFolder() / "graphics-wmf2gd.png";
    QProcess process;
    process.start(converter,
                  {"--maxwidth=900", "--maxheight=800", "--maxsize", "-o",
                   QString::fromStdString(png.string()), QString::fromStdString(cornered.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage converted =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);

    // The same layout is painted into a white page as the reference, and recorded again to collect
    // the text boxes excluded from the comparison.
    const GraphicsLayout layout = FileGraphicsLayout(MetafileGraphicsScale);
    QImage painted(layout.PageWidth, layout.PageHeight, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainterDeviceContext painter(painted);
    DrawGraphicsPicture(painter, Main.ExportedPanes(), layout, Main.PaneDrawers());
    painted.save(QString::fromStdString((TestOutputFolder() / "graphics-metafile-page.png").string()));
    RecordingDeviceContext recorded;
    DrawGraphicsPicture(recorded, Main.ExportedPanes(), layout, Main.PaneDrawers());
    const std::vector<QRect> textBoxes = TextBoxes(recorded);
    const auto inText = [&](int x, int y) {
        return std::any_of(textBoxes.begin(), textBoxes.end(),
                           [&](const QRect& box) { return box.contains(x, y); });
    };

    ASSERT_EQ(converted.size(), painted.size());
    // all ink, the histogram's bars much of it; then the lines alone (frames,
    // the net, ticks, symbol outlines)
    for (bool blackOnly : {false, true}) {
        SCOPED_TRACE(blackOnly ? "black" : "all");
        int paintedInk = 0;
        int convertedInk = 0;
        // The match is measured in both directions, so ink that the converter drops and ink that
        // it adds each lower a share.
        const double paintedMatched = MatchedInkShare(painted, converted, 2, blackOnly, inText, paintedInk);
        const double convertedMatched =
            MatchedInkShare(converted, painted, 2, blackOnly, inText, convertedInk);
        EXPECT_GT(paintedInk, blackOnly ? 5000 : 20000);
        // Ink counts agree within 15%: for 20000 painted pixels, 17000 to 23000 converted pixels
        // pass.
        EXPECT_NEAR(convertedInk, paintedInk, paintedInk * 0.15);
        // the converter leaves ellipses hollow (the filled circles of Kmin differ),
        // draws some lines a pixel wider and sets wider text than the boxes allow
        EXPECT_GE(paintedMatched, 0.97) << "painted pixels without a converted neighbour";
        EXPECT_GE(convertedMatched, blackOnly ? 0.93 : 0.97)
            << "converted pixels without a painted neighbour";
    }
}
