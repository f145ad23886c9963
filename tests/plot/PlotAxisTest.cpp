#include "PlotAxis.h"

#include "MetafileDeviceContext.h"
#include "QPainterDeviceContext.h"
#include "RecordingDeviceContext.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Eleven labels " 1.00" .. " 1.20", 32 device units apart, drawn at height 14.
std::vector<AxisLabel> FineLabels() {
    std::vector<AxisLabel> labels;
    for (int step = 0; step <= 10; ++step) {
        const std::string digits = std::to_string(100 + 2 * step);
        labels.push_back({" " + digits.substr(0, 1) + "." + digits.substr(1), 100.0 + 32 * step, step});
    }
    return labels;
}

// The texts of the labels kept on the context.
std::vector<std::string> KeptOn(const DeviceContext& dc) {
    const std::vector<AxisLabel> labels = FineLabels();
    const std::vector<bool> kept = LabelsThatFit(dc, labels, 14, 400);
    std::vector<std::string> texts;
    for (size_t i = 0; i < labels.size(); ++i)
        if (kept[i])
            texts.push_back(labels[i].Text);
    return texts;
}

const std::vector<std::string> EverySecond = {" 1.00", " 1.04", " 1.08", " 1.12", " 1.16", " 1.20"};
const std::vector<std::string> All = {" 1.00", " 1.02", " 1.04", " 1.06", " 1.08", " 1.10",
                                      " 1.12", " 1.14", " 1.16", " 1.18", " 1.20"};

} // namespace

// Labels are thinned by the widths of the context they are drawn on. The
// recording's fixed metric gives " 1.00" 5 x 7 = 35 units, more than the 32
// between labels: every second one stays. Arial's advance widths (569 per 2048
// em for blank and point, 1139 for digits, at a pixel em of 13: 4 and 7) give
// 29 units: all fit, on a metafile (measured as its reader draws), on an image
// and on a printer page drawn through its painter with the print's isotropic mapping.
TEST(PlotAxis, LabelsThinByTheWidthsOfTheContextTheyAreDrawnOn) {
    {
        SCOPED_TRACE("Recording");
        const RecordingDeviceContext recording;
        EXPECT_EQ(KeptOn(recording), EverySecond);
    }
    {
        SCOPED_TRACE("Metafile");
        MetafileDeviceContext metafile;
        metafile.SetWindowExtEx(900, 800);
        metafile.SetMapMode(MapMode::Anisotropic);
        EXPECT_EQ(KeptOn(metafile), All);
    }
    {
        SCOPED_TRACE("Image");
        QImage image(500, 100, QImage::Format_RGB32);
        const QPainterDeviceContext screen(image);
        EXPECT_EQ(KeptOn(screen), All);
    }
    {
        SCOPED_TRACE("Printer");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QString::fromStdString((FreshTestFolder("PlotAxis") / "labels.pdf").string()));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        QPainterDeviceContext page(painter);
        page.SetMapMode(MapMode::Isotropic);
        page.SetWindowExtEx(900, 800);
        page.SetViewportExtEx(printer.width(), printer.height());
        EXPECT_EQ(KeptOn(page), All);
        painter.end();
    }
}
