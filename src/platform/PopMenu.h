#pragma once

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class ImageList;
class QWidget;

// Stands where the pop-up menu component was attached to a window's menus.
// Qt's menus already draw their icons and keys, so it only keeps what it was
// given; Calls() lists the calls in order for the tests.
class PopMenu : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void SetBooleanOption(bool on);
    void SetIntegerOption(int32_t value);
    void SetImageList(const ImageList* images);
    void Attach(QWidget* window);

    const std::vector<std::string>& Calls() const { return mCalls; }
    QWidget* AttachedWindow() const { return mWindow; }

private:
    std::vector<std::string> mCalls;
    bool mBooleanOption = false;
    int32_t mIntegerOption = 0;
    const ImageList* mImages = nullptr;
    QWidget* mWindow = nullptr;
};
