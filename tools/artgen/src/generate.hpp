#pragma once

#include <string>

namespace artgen {

// Write the whole set and manifest.json into dir; returns the number of failures.
int generateAll(const std::string& dir, unsigned threads);

// Lay every image of dir on overview sheets written into outDir; returns failures.
int contactSheets(const std::string& inDir, const std::string& outDir);

// Lay a few scenes out from the files of inDir at the game's positions (for checking by eye).
int scenePreviews(const std::string& inDir, const std::string& outDir);

// Print every file name the table produces (images, sounds as requested, particles).
void listNames();

} // namespace artgen
