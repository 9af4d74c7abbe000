// The packed form of the built game data: the data pack and the stage pack (a scrambled JSON index of
// positions and sizes beside the files back to back) and the frame index.
#pragma once
#include <string>

namespace datakit {

// Works on the resource folder that already holds every data file in its scrambled form:
// - "Table/dataConfig.zpk" + "Table/dataFile.zpk": every data table, the resource directory
//   "Table/ResourceDir.csv" and the banned-word list, keyed by file name; "LanguageLocal.csv" stays outside
//   (it is read before the packs);
// - "Table/stageConfig.zpk" + "Table/stageFile.zpk": the stage wave files of the sample folder "Wave/";
// - "asset.json": the sample's frame index with an entry added for every frame of every atlas in the
//   sample that it lacks (left as copied when there is none).
// False, with a message on standard error, when a pack cannot be made (two packed files of one name).
bool BuildPacks(const std::string& sampleDir, const std::string& outDir);

}  // namespace datakit
