#pragma once

#include <QProgressBar>

#include <cstdint>

// A progress bar with a settable bar colour (RGB value, red in the low byte).
// Values outside Min..Max are clamped, never refused.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void SetBarColor(int32_t color);
    void SetBarValue(int value);
};
