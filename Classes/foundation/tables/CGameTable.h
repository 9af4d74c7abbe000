// The owner of every data table and the language lookup.
#pragma once
#include <string>
#include <vector>

#include "CAnimationTable.h"
#include "CAudioTable.h"
#include "CEnemyModelTable.h"
#include "CEnemyTable.h"
#include "CEvolveInfoTable.h"
#include "CFragmentInfoTable.h"
#include "CGameAreaTable.h"
#include "CGameParameterTable.h"
#include "CGeneralInfoTable.h"
#include "CGeneralSkillExplain.h"
#include "CGeneralTable.h"
#include "CLanguageTable.h"
#include "CLevUnLockTabel.h"
#include "CMainGeneralSkillTable.h"
#include "CMapLevelTable.h"
#include "CMenuJadeTable.h"
#include "CMenuTable.h"
#include "CMoneyStoreTable.h"
#include "CNewBattleGuide.h"
#include "CNewPlayerGuideTable.h"
#include "CPlayerGuideTable.h"
#include "CPublicItemTable.h"
#include "CRmbStoreTable.h"
#include "CSkillStatusTable.h"
#include "CSkillTable.h"
#include "CSoidierTable.h"
#include "CSoldierInfoTable.h"
#include "CStageTable.h"
#include "CTaskTable.h"
#include "CTreasureTable.h"
#include "CTroopInfoTable.h"
#include "CUpgradeLevelTable.h"
#include "FirstNameTable.h"
#include "SecondNameTable.h"

class CGameTable {
public:
    CGameTable() = default;
    CGameTable(const CGameTable&) = delete;
    CGameTable& operator=(const CGameTable&) = delete;
    virtual ~CGameTable() = default;

    bool LoadLanguageLocalTable();  // "LanguageLocal.csv", always from the file system
    // Every other table in the fixed order; false at the first table that fails (the rest stay empty).
    bool LoadFile();
    // The tables LoadFile loads, in its order: the base name of each file ("Enemy") and its table.
    struct Entry {
        const char* baseName;
        CResTable& table;
    };
    std::vector<Entry> Tables();
    // Fetches the file (data pack or file system) and loads it into the table; logs the name on failure.
    bool LoadTable(const std::string& fileName, CResTable& table);

    // The "ZH" text of the key in LanguageLocal, else in Language, else the key itself.
    std::string FindLanguage(const std::string& key) const;

    CLanguageTable m_LanguageLocal;
    CMenuTable m_MenuLottery;
    CMenuJadeTable m_MenuJade;
    CMenuTable m_MenuFriend;
    CMenuTable m_MenuDuel;
    CMenuTable m_MenuOther;
    CMenuTable m_MenuSynthesis;
    CMapLevelTable m_MenuMapLevel;
    CGameAreaTable m_GameArea;
    CNewBattleGuide m_NewBattleGuide;
    CGameParameterTable m_GameParameter;
    CGeneralInfoTable m_GeneralInfo;
    CSoldierInfoTable m_SoldierInfo;
    CTroopInfoTable m_TroopInfo;
    CUpgradeLevelTable m_UpgradeLevel;
    CRmbStoreTable m_MenuRmbStore;
    CMoneyStoreTable m_MenuMoneyStore;
    CPlayerGuideTable m_PlayerGuide;
    CEvolveInfoTable m_EvolveInfo;
    CNewPlayerGuideTable m_NewUserGuide;
    CLevUnLockTabel m_MainUnlockInfo;
    CFragmentInfoTable m_FragmentInfo;
    CPublicItemTable m_RewardItem;
    CLanguageTable m_Language;
    CAudioTable m_Audio;
    CAnimationTable m_Animation;
    CSoidierTable m_Soldier;
    CStageTable m_Stage;
    CEnemyTable m_Enemy;
    CEnemyModelTable m_EnemyModel;
    CGeneralTable m_General;
    CSkillTable m_Skill;
    CSkillStatusTable m_Status;
    CMainGeneralSkillTable m_MainGeneralSkill;
    CGeneralSkillExplain m_GeneralSkillExplain;
    FirstNameTable m_FirstName;
    SecondNameTable m_SecondName;
    CTaskTable m_MissionTable;
    CTreasureTable m_TreasureTable;

    static CGameTable s_gameTable;
};
