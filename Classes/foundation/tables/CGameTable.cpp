/*
 * Loads the tables from CSV files and answers text lookups. LoadFile walks the list from Tables
 * and passes each file name and table to LoadTable, which fetches the text and lets the table
 * parse it. The local language table has its own entry point, so it can be loaded separately.
 * FindLanguage then searches both language tables, and it returns keys unchanged for texts whose
 * tables are not loaded yet.
 */
#include "CGameTable.h"

#include "foundation/ResourceManager.h"
#include "engine/Log.h"

CGameTable CGameTable::s_gameTable;

namespace {
const char kLanguageLocalFile[] = "LanguageLocal.csv";
const char kTableExtension[] = ".csv";

// Returns a pointer into the row, so it is good only while that row exists. Null means there is no
// row; a row with an empty text still counts as found.
const TableText* LanguageText(const CLanguageTable& table, const std::string& key) {
    const CLanguageTable* row = FindRow<CLanguageTable>(table, key);
    return row ? &row->m_strZH : nullptr;
}
}  // namespace

bool CGameTable::LoadLanguageLocalTable() {
    return LoadTable(kLanguageLocalFile, m_LanguageLocal);
}

// The entries hold references to this object's members, so the list must not outlive it. The order
// here is the load order, and a table left out of the list is not loaded by LoadFile.
std::vector<CGameTable::Entry> CGameTable::Tables() {
    return {
        {"GameArea", m_GameArea},
        {"NewBattleGuide", m_NewBattleGuide},
        {"GameParameter", m_GameParameter},
        {"MenuMapLevel", m_MenuMapLevel},
        {"GeneralInfo", m_GeneralInfo},
        {"SoldierInfo", m_SoldierInfo},
        {"TroopInfo", m_TroopInfo},
        {"MenuLottery", m_MenuLottery},
        {"MenuJade", m_MenuJade},
        {"MenuFriend", m_MenuFriend},
        {"MenuOther", m_MenuOther},
        {"MenuDuel", m_MenuDuel},
        {"MenuSynthesis", m_MenuSynthesis},
        {"UpgradeLevel", m_UpgradeLevel},
        {"MenuRmbStore", m_MenuRmbStore},
        {"MenuMoneyStore", m_MenuMoneyStore},
        {"PlayerGuide", m_PlayerGuide},
        {"EvolveInfo", m_EvolveInfo},
        {"Language", m_Language},
        {"FragmentInfo", m_FragmentInfo},
        {"RewardItem", m_RewardItem},
        {"Audio", m_Audio},
        {"Animation", m_Animation},
        {"Soldier", m_Soldier},
        {"Stage", m_Stage},
        {"Enemy", m_Enemy},
        {"EnemyModel", m_EnemyModel},
        {"General", m_General},
        {"Skill", m_Skill},
        {"Status", m_Status},
        {"NewUserGuide", m_NewUserGuide},
        {"MainUnlockInfo", m_MainUnlockInfo},
        {"MainGeneralSkill", m_MainGeneralSkill},
        {"FirstName", m_FirstName},
        {"GeneralSkillExplain", m_GeneralSkillExplain},
        {"MissionTable", m_MissionTable},
        {"TreasureTable", m_TreasureTable},
        {"SecondName", m_SecondName},
    };
}

bool CGameTable::LoadFile() {
    // Tables loaded before a failure keep their rows; nothing is rolled back.
    for (const Entry& e : Tables())
        if (!LoadTable(ResourceManager::GetResourceNameExtend(e.baseName, kTableExtension), e.table))
            return false;
    return true;
}

bool CGameTable::LoadTable(const std::string& fileName, CResTable& table) {
    // From the data pack while it is loaded, else from the file system; a file in neither stays empty and
    // fails below for want of a title row.
    std::string text;
    ResourceManager::LoadFile(fileName, text, ResourceManager::s_dataConfig, ResourceManager::s_dataFile);
    if (!table.Load(fileName, &text)) {
        engine::log("Load %s is failed!", fileName.c_str());
        return false;
    }
    return true;
}

std::string CGameTable::FindLanguage(const std::string& key) const {
    // The local table is asked first, so its text overrides the one in Language, even when the
    // local text is empty.
    if (const TableText* text = LanguageText(m_LanguageLocal, key)) return *text;
    if (const TableText* text = LanguageText(m_Language, key)) return *text;
    return key;
}
