// The fuzz targets linked into the corpus replay, by name (the table is made by the build).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzTarget {
    std::string name;
    int (*testOneInput)(const uint8_t* data, size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();
