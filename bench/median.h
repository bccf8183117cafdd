#pragma once

#include <algorithm>
#include <vector>

// The middle of the figures (the upper of the two middle ones of an even count).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
