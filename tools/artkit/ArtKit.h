// artkit: builds the plain stand-in pictures of the sample data from its art manifest: atlases (property
// list + PNG), single pictures (the number fonts' character maps and other loose pictures) and movie-clip
// libraries (JSON symbols, one bitmap per frame), and adds them to the built folder's frame index and clip
// indexes. Every picture is a flat colour with an outline, at the size the manifest gives; the output depends
// on the manifest only.
#pragma once
#include <string>

namespace artkit {

// The folder of the built resource folder that receives everything generated (a search group of its own).
extern const char kOutputFolder[];

// Reads the manifest and writes into the built resource folder; false, with a reason on standard error, on
// a manifest that cannot be read or a file that cannot be written.
bool BuildArt(const std::string& manifestPath, const std::string& outDir);

}  // namespace artkit
