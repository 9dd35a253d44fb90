#pragma once

#include <vector>

#include "report_engine/placed_band.h"

namespace report_engine {

// The visible text elements of a placed band split into lines (elements that share a
// row), each line ordered left to right: how flowing outputs (spreadsheet, rich text,
// page text) read a band.
std::vector<std::vector<std::size_t>> bandLines(const PlacedBand& band);

bool isTextual(const Element& element);

}  // namespace report_engine
