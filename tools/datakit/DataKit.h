// The data kit: turns the plain-text sample data into the form the game ships and reads.
#pragma once
#include <string>
#include <vector>

namespace datakit {

// Every file below the folder, as paths relative to it ("Table/ResourceDir.csv"), in sorted order.
bool ListFiles(const std::string& dir, std::vector<std::string>& out);

// Data files the game reads only through the scrambling routine.
bool IsScrambledDataFile(const std::string& relativePath);

// Writes the file's bytes, scrambled, to the destination (its folders are created).
bool WriteScrambled(const std::string& source, const std::string& destination);
// Copies the file's bytes unchanged (its folders are created).
bool CopyUnchanged(const std::string& source, const std::string& destination);

// Every file of the source folder into the output folder: data files scrambled, the rest copied.
bool BuildLooseFiles(const std::string& sourceDir, const std::string& outDir);

}  // namespace datakit
