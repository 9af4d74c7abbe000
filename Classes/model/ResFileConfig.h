// The resume record of one resource download: a settings file beside the file in the resource folder,
// named after the file's path with ".xnc". It holds the file's path and length and, per part, the next
// block to fetch, the part start, the block length and the part length.
#pragma once
#include <string>

#include "foundation/CCGameConfig.h"

class ResFileConfig : public CCGameConfig {
public:
    static constexpr long kBlockLength = 51200;
    static constexpr const char* kResumeSuffix = ".xnc";

    struct PartInfo {
        long nextBlock = 1;  // blocks count from 1
        long start = 0;
        long blockLength = kBlockLength;
        long length = 0;
    };

    ~ResFileConfig() override = default;

    // Points the record at path + ".xnc" in the resource folder (its write folder); reads nothing.
    void SetFilePath(const std::string& path);
    // A fresh record for a file: one part from 0 with the next block 1; written at once.
    bool CreateConfig(const std::string& path, long length);
    static long GetThreadCount(long length) { return 1; }  // a file is always one part

    bool GetPartInfo(int index, PartInfo& out) const;  // false when the entry is missing or malformed
    void SetPartInfo(int index, const PartInfo& info);
    bool DeleteConfig();  // removes the ".xnc" file

    static std::string PartKey(int index);  // "RES_THREAD_INFO" + index
};
