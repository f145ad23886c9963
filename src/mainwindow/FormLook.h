#pragma once

#include <cstdint>

class QObject;

// The blue of the splash's and About box's texts (&HAE5E3A).
constexpr int32_t TitleBlue = 0xAE5E3A;

// True once the control's tag reads as a number other than 0 (an empty tag
// reads 0): a list armed by the window's loading, a panel button pressed open.
bool Armed(const QObject& control);
