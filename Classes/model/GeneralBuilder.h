// Builds general and soldier records from the data tables: names, texts, pictures, evolution recipes and the
// level stats. The client model offers each of these under its own name; the record readers call them here.
#pragma once
#include <string>

class CSoldierInfoTable;
class SGameUserInfo;
struct SUserGeneralInfo;
struct SUserSoldierInfo;

class GeneralBuilder {
public:
    // The player whose level decides whether a soldier is still locked (the client model's record, set when
    // the model is made); without one every soldier with an unlock level above 0 is locked.
    static void SetPlayer(const SGameUserInfo* player) { s_pPlayer = player; }

    static bool CreateGeneralInfo(SUserGeneralInfo* general, bool evolve);
    static SUserGeneralInfo* TestCreateGeneralInfo(const std::string& generalId, bool evolve);
    static bool InitGeneralInfo(SUserGeneralInfo* general, bool evolve);
    static bool GeneralAttribute(SUserGeneralInfo* general);
    static bool GeneralSkill(SUserGeneralInfo* general);
    static void GetGenralSkillExplain(std::string& out, const char* skillId, int level);
    static void GetGenralSkillExplainPractice(std::string& out, const char* skillId, int level);
    static bool CreateSoldierInfo(SUserSoldierInfo* soldier) { return InitSoldierInfo(soldier); }
    static bool InitSoldierInfo(SUserSoldierInfo* soldier);
    static bool SoldierAttribute(SUserSoldierInfo* soldier, const CSoldierInfoTable* row);
    static bool SoldierAttribute(SUserSoldierInfo* soldier);
    static bool GeneralSoldierLevel(SUserGeneralInfo* general);
    static SUserSoldierInfo* TestCreateSoldierInfo(const std::string& soldierId);

private:
    static int PlayerLevel();
    static const SGameUserInfo* s_pPlayer;
};
