// How the cells of the Skill and Status tables are read: plain numbers, level-scaled pairs "a|b" (a + (level
// - 1) x b), milliseconds turned into nominal frames, and "|"-separated lists of numbers or ids.
#pragma once
#include <string>
#include <vector>

class SkillCell {
public:
    // The number a cell holds; 0 for an empty cell. Text after the number is ignored (logged).
    static double Number(const std::string& cell);
    // a + (level - 1) x b for "a|b"; a single number stands for itself (the missing b counts as 0).
    static double LevelScaled(const std::string& cell, int level);
    // Milliseconds as nominal frames: ms x CCAnimeEx::s_fps x 0.001.
    static float MsToFrames(double ms);
    // "|"-separated whole numbers; an empty cell gives an empty list.
    static std::vector<int> Ints(const std::string& cell);
    // "|"-separated texts; an empty cell gives an empty list.
    static std::vector<std::string> Texts(const std::string& cell);
};
