/*
 * Each setter stores its argument and appends one line naming the call to mCalls, so Calls()
 * returns every call in the order it was made.
 */
#include "PopMenu.h"

void PopMenu::SetBooleanOption(bool on) {
    mBooleanOption = on;
    mCalls.emplace_back(on ? "BooleanOption True" : "BooleanOption False");
}

void PopMenu::SetIntegerOption(int32_t value) {
    mIntegerOption = value;
    mCalls.push_back("IntegerOption " + std::to_string(value));
}

void PopMenu::SetImageList(const ImageList* images) {
    mImages = images;
    mCalls.push_back("ImageList");
}

void PopMenu::Attach(QWidget* window) {
    mWindow = window;
    mCalls.push_back("Attach");
}
