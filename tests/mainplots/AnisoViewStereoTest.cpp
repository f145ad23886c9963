#include <gtest/gtest.h>
TEST(AnisoViewStereo, Placeholder) {}
