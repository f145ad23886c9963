#pragma once

#include <cstdint>

// The blue of the splash's and About box's texts (&HAE5E3A).
constexpr int32_t TitleBlue = 0xAE5E3A;
