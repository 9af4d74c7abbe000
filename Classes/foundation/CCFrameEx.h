// The frame index "asset.json": its "group" list becomes the file search paths.
#pragma once
#include <string>
#include <vector>

class CCFrameEx {
public:
    static CCFrameEx* getInstance();
    bool initLocalRes(const std::string& indexFile);  // false (index empty) when missing or unparsable
    const std::vector<std::string>& getSearchGroups() const { return m_groups; }

private:
    std::vector<std::string> m_groups;
};
