/*
 * Packs the files of an already filled output folder and completes the frame index. BuildPacks
 * lists the data files and then the stage files there, and WritePack turns each list into a pair:
 * one file of joined contents and one scrambled JSON index that says where each piece lies. The
 * bytes are packed in the form they have in the output folder, so the loose files must be written
 * first. The frame index is instead worked out from the atlases of the sample folder.
 */
#include "DataPacks.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/Plist.h"
#include "foundation/QvoFileUtil.h"

namespace fs = std::filesystem;

namespace datakit {
namespace {

const char kTableFolder[] = "Table/";
const char kWaveFolder[] = "Wave/";
const char kLanguageLocal[] = "LanguageLocal.csv";
const char kDataIndex[] = "dataConfig.zpk";
const char kDataContents[] = "dataFile.zpk";
const char kStageIndex[] = "stageConfig.zpk";
const char kStageContents[] = "stageFile.zpk";
const char kFrameIndex[] = "asset.json";
const char kCsvExtension[] = ".csv";
const char kPlistExtension[] = ".plist";

struct PackedFile {
    std::string key;   // the file name without folders
    std::string path;  // relative to the resource folder
};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

// Files under root with the extension, as paths relative to root in sorted order.
std::vector<std::string> FilesWithExtension(const std::string& root, const std::string& extension) {
    std::vector<std::string> out;
    // The error_code overloads report trouble without throwing. A root that is not a folder gives
    // an empty list, so a missing wave folder leads to an empty pack and not to a failure.
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // generic_string separates folders with '/' on every platform, which BaseName and the
        // prefix tests rely on.
        const std::string rel = fs::relative(it->path(), root, ec).generic_string();
        // An empty extension matches every file; the wave listing uses this.
        if (EndsWith(rel, extension)) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Encryption works in place, so the text is taken by value and the caller's copy stays plain.
std::string Scrambled(std::string text) {
    QvoFileUtil::Encryption(text);
    return text;
}

bool WritePack(const std::string& outDir, const std::vector<PackedFile>& files, const std::string& indexName,
               const std::string& contentsName) {
    Json::Value index(Json::objectValue);
    std::string contents;
    for (const auto& f : files) {
        // Keys carry no folder, so "Table/a.csv" and "Other/a.csv" would claim the same entry. The
        // pack is refused before either of its files is written.
        if (index.isMember(f.key)) {
            std::fprintf(stderr, "datakit: two files named %s cannot share the pack %s\n", f.key.c_str(),
                         indexName.c_str());
            return false;
        }
        std::string bytes;
        if (!QvoFileUtil::loadFile(outDir + f.path, bytes)) {
            std::fprintf(stderr, "datakit: cannot read %s\n", (outDir + f.path).c_str());
            return false;
        }
        Json::Value entry(Json::objectValue);
        // The position is the length of the contents so far, so it must be taken before the bytes
        // are appended. Files of 10 and 25 bytes get pos "0", size "10" and pos "10", size "25".
        // Both numbers are stored as text.
        entry["pos"] = std::to_string(contents.size());
        entry["size"] = std::to_string(bytes.size());
        index[f.key] = entry;
        contents += bytes;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string indexText = Json::writeString(writer, index);
    const std::string folder = outDir + kTableFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Only the index is scrambled here. The contents go out as joined, since another pass over
    // them would change bytes that were loaded in their final form.
    if (!QvoFileUtil::saveFile(folder + indexName, Scrambled(indexText)) ||
        !QvoFileUtil::saveFile(folder + contentsName, contents)) {
        std::fprintf(stderr, "datakit: cannot write %s%s\n", folder.c_str(), indexName.c_str());
        return false;
    }
    return true;
}

// Every data file of the folder but the language table (read before the packs) and the stage waves.
std::vector<std::string> DataFiles(const std::string& outDir) {
    std::vector<std::string> out;
    for (const auto& rel : FilesWithExtension(outDir, kCsvExtension)) {
        if (rel == kLanguageLocal || StartsWith(rel, kWaveFolder)) continue;
        out.push_back(rel);
    }
    return out;
}

bool ReadJsonObject(const std::string& path, Json::Value& out) {
    std::string text;
    if (!QvoFileUtil::loadFile(path, text)) return false;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // A root that parses but is no object is still left in out, so a caller that goes on after
    // false has to reset it.
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

// Width and height of a frame as the atlas formats give them: its original size, else its rectangle's
// (which the engine reads as the upright size too).
std::string WithoutSpaces(std::string text) {
    // The sscanf patterns below allow no space before a comma or brace, so "{32 , 48 }" has to
    // become "{32,48}" first.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Tries three forms in turn: separate number fields, a size text, then a rectangle text. False
// means that none fits, and the caller leaves the frame out.
bool FrameSize(const engine::PlistValue& frame, double& width, double& height) {
    if (frame.has("width")) {
        width = frame["originalWidth"].asDouble();
        height = frame["originalHeight"].asDouble();
        // The plain size steps in only when both original values are 0: originals 0 and 0 with
        // width 64 and height 32 give 64 by 32.
        if (width == 0 && height == 0) {
            width = frame["width"].asDouble();
            height = frame["height"].asDouble();
        }
        return true;
    }
    std::string size = WithoutSpaces(frame["sourceSize"].asString());
    if (size.empty()) size = WithoutSpaces(frame["spriteSourceSize"].asString());
    float w = 0, h = 0;
    if (std::sscanf(size.c_str(), "{%f,%f}", &w, &h) == 2) {
        width = w;
        height = h;
        return true;
    }
    std::string rect = WithoutSpaces(frame["frame"].asString());
    if (rect.empty()) rect = WithoutSpaces(frame["textureRect"].asString());
    float x = 0, y = 0;
    // The corner is read only to reach the size behind it: "{{2,4},{30,20}}" fills four values and
    // gives 30 by 20.
    if (std::sscanf(rect.c_str(), "{{%f,%f},{%f,%f}}", &x, &y, &w, &h) == 4) {
        width = w;  // the frame's upright size, however the atlas stores it
        height = h;
        return true;
    }
    return false;
}

bool WriteFrameIndex(const std::string& sampleDir, const std::string& outDir) {
    Json::Value index(Json::objectValue);
    // The index in the sample folder is the base that atlas frames are added to. Without a
    // readable one the work starts from an empty object.
    if (!ReadJsonObject(sampleDir + kFrameIndex, index)) index = Json::Value(Json::objectValue);
    bool added = false;
    for (const auto& rel : FilesWithExtension(sampleDir, kPlistExtension)) {
        std::string xml;
        engine::PlistValue root;
        if (!QvoFileUtil::loadFile(sampleDir + rel, xml) || !engine::ParsePlist(xml, root) ||
            !root["frames"].isDict())
            continue;  // a particle file or another property list, not an atlas
        std::string texture = root["metadata"]["textureFileName"].asString();
        if (texture.empty()) texture = root["metadata"]["realTextureFileName"].asString();
        const size_t slash = rel.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : rel.substr(0, slash + 1);
        // A texture name is taken as relative to the atlas's own folder: "ui/main.plist" naming
        // "main_hd.png" gives "ui/main_hd.png". With no name given, the atlas path itself is used
        // with its extension changed, here "ui/main.png".
        texture = texture.empty()
                      ? rel.substr(0, rel.size() - std::char_traits<char>::length(kPlistExtension)) + ".png"
                      : folder + texture;
        for (const auto& kv : root["frames"].asDict()) {
            double width = 0, height = 0;
            // The same test settles a frame name found in two atlases: the paths come sorted, so
            // the one in "a.plist" is kept over the one in "b.plist".
            if (index.isMember(kv.first) || !kv.second.isDict() || !FrameSize(kv.second, width, height))
                continue;  // an entry written by hand wins
            Json::Value entry(Json::arrayValue);
            // The order is fixed: width, height, atlas, texture. CheckFrameIndex tests entries by
            // these positions.
            entry.append(width);
            entry.append(height);
            entry.append(rel);
            entry.append(texture);
            index[kv.first] = entry;
            added = true;
        }
    }
    if (!added) return true;  // the copied index already says everything
    // The source check accepts "group" only as a list, so the default is an empty array.
    if (!index.isMember("group")) index["group"] = Json::Value(Json::arrayValue);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    if (!QvoFileUtil::saveFile(outDir + kFrameIndex, Json::writeString(writer, index) + "\n")) {
        std::fprintf(stderr, "datakit: cannot write %s%s\n", outDir.c_str(), kFrameIndex);
        return false;
    }
    return true;
}

// An empty path stays empty, which keeps the joined paths relative to the working directory;
// adding a slash would point them at the root.
std::string WithSlash(const std::string& path) {
    return path.empty() || path.back() == '/' ? path : path + "/";
}

}  // namespace

// Running this again on the same folder does not pack the packs: they end in ".zpk" and lie under
// "Table/", while the listings take ".csv" files and files under "Wave/".
bool BuildPacks(const std::string& sampleDirIn, const std::string& outDirIn) {
    const std::string sampleDir = WithSlash(sampleDirIn);
    const std::string outDir = WithSlash(outDirIn);
    std::vector<PackedFile> data;
    for (const auto& path : DataFiles(outDir)) data.push_back({BaseName(path), path});
    if (!WritePack(outDir, data, kDataIndex, kDataContents)) return false;

    std::vector<PackedFile> waves;
    // These paths are relative to the wave folder, so its name is put back for loading: "1/a.csv"
    // gets the key "a.csv" and the path "Wave/1/a.csv".
    for (const auto& rel : FilesWithExtension(outDir + kWaveFolder, ""))
        waves.push_back({BaseName(rel), kWaveFolder + rel});
    if (!WritePack(outDir, waves, kStageIndex, kStageContents)) return false;

    return WriteFrameIndex(sampleDir, outDir);
}

}  // namespace datakit
