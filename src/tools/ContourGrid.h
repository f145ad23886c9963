#pragma once

#include "Arrays.h"
#include "ContourNode.h"

#include <cstdint>
#include <vector>

// A square array of nodes, both indexes lo..hi; i grows to the right, j downwards.
class ContourNodeGrid {
public:
    // Sizes to (lo..hi, lo..hi) with every node zero; hi below lo leaves it empty.
    void ReDim(int lo, int hi);
    int LBound() const { return mLo; }
    int UBound() const { return mHi; }
    // An index outside the bounds raises run-time error 9.
    ContourNode& operator()(int i, int j) { return mNodes[Slot(i, j)]; }
    const ContourNode& operator()(int i, int j) const { return mNodes[Slot(i, j)]; }

private:
    size_t Slot(int i, int j) const;
    int mLo = 0, mHi = -1;
    std::vector<ContourNode> mNodes;
};

// The counting grid over the contour window's net, built once at start-up.
extern ContourNodeGrid ContourGrid;
// Inside nodes counted by the build, then by each density count.
extern int32_t ContourNodeCount;
// Inside nodes on the counting lattice; the 100 % mark of the count's progress.
extern int16_t ContourNodeTotal;
// The directions to contour, rebuilt by the contour window.
extern List1<ContourNode> ContourData;
extern int16_t ContourDataCount;

// Rebuilds ContourGrid as (lo..n + margin)² nodes over the equal-area net of
// diameter n centred at (n/2, n/2): a node is inside when its distance from the
// centre (float) is at most n/2, and then carries the direction cosines (float)
// of the direction that projects onto it (up north, right east, lower
// hemisphere). Adds every inside node to ContourNodeCount and returns the number
// of inside nodes on the lattice of every margin-th node (margin >= 1).
int16_t ContourGrid_Build(int16_t lo, int16_t n, int16_t margin);
