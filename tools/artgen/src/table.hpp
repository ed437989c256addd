// The asset table: one row per image file or numbered family.
#pragma once

#include "painters.hpp"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct ImageRow {
    std::string pattern; // file name; "%d" stands for the number within the family
    int first = 0;       // number range (both 0 for a single file)
    int last = 0;
    int w = 0; // picture size in pixels (= design units: sprites are drawn at scale 1)
    int h = 0;
    std::function<void(const Paint&)> paint;
};

const std::vector<ImageRow>& imageTable();

// One picture to write.
struct ImageJob {
    std::string name;
    int index;
    const ImageRow* row;
};
std::vector<ImageJob> expandImages();

std::string expandName(const std::string& pattern, int index);

} // namespace artgen
