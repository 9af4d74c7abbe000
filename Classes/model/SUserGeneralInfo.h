// One owned general and one soldier type as the client knows them: the values the server sends completed from
// the data tables, with the stat formulas. Also the records that hold generals: bag entries, evolution
// recipes, other players and synthesis recipes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/SMenuResources.h"

struct SUserSoldierInfo {
    std::string m_strSoldierId;
    std::string m_strRowId;  // SoldierInfo row of its level
    std::string m_strName;
    std::string m_strArmId;
    std::string m_strExplain;
    bool m_bLocked = false;  // the first unlock level is above the player's level
    int m_nSortId = 0;
    int m_nLevel = 0;
    int m_nLevelCount = 0;
    int8_t m_cServerLock = 0;
    int m_nCriticalBase = 0;
    int m_nUnlockLevel = 0;
    float m_fAttackBase = 0;
    float m_fComboBase = 0;
    int m_nUpgradeMoney = 0;
    int m_nUpgradeWine = 0;
    float m_fFiveAdd = 0;
    SMenuResources m_resPicture;
};

struct SUserGeneralInfo;

struct SEvolveMaterial {
    SUserGeneralInfo* m_pGeneral = nullptr;  // owned
    int m_nCount = 0;
};

// The evolution (rebirth) recipe of a general.
struct SGeneralEvolveInfo {
    SGeneralEvolveInfo() = default;
    ~SGeneralEvolveInfo();
    SGeneralEvolveInfo(const SGeneralEvolveInfo&) = delete;
    SGeneralEvolveInfo& operator=(const SGeneralEvolveInfo&) = delete;
    int m_nMoney = 0;
    int m_nSoul = 0;
    int m_nLevel = 0;                       // required level
    SUserGeneralInfo* m_pTarget = nullptr;  // owned
    std::vector<SEvolveMaterial> m_vecMaterial;
};

// A duel bond of a general.
struct SGeneralBond {
    std::string m_strName;
    int m_nPartner = 0;  // the partner's duel id
    int m_nEffect = 0;
    float m_fValue = 0;
};

struct SUserGeneralInfo {
    SUserGeneralInfo() = default;
    ~SUserGeneralInfo();
    SUserGeneralInfo(const SUserGeneralInfo&) = delete;
    SUserGeneralInfo& operator=(const SUserGeneralInfo&) = delete;

    int GetHp() const;
    int GetAttack() const;
    float GetSpecializationHp() const { return static_cast<float>(GetHp()); }
    float GetSpecializationAttack() const;
    int GetCurTotalExp() const;
    int GetToMaxExp() const;
    int GetFightPower() const;
    int GetAllPlus() const;

    std::string m_strGeneralId;
    std::string m_strName;
    std::string m_strSkillTextPlain;               // first skill text without its "|"
    std::vector<std::string> m_vecSkillTextParts;  // the same text split at "|"
    std::string m_strSkillText;
    std::string m_strPassiveText1;
    std::string m_strPassiveText2;
    std::string m_strDropText;
    std::string m_strSoldierName;
    std::string m_strSkillId;
    std::string m_strCharacterName;
    int m_nBagId = 0;
    int m_nGeneralIndex = 0;
    int m_nExp = 0;
    int m_nNextExp = 0;
    int m_nMaxLevel = 0;
    int m_nSellPrice = 0;
    int m_nLeaderPower = 0;
    int m_nAptitude = 0;
    int m_nCharacterIndex = 0;
    int m_nGrade = 0;
    int m_nDefence = 0;
    float m_fLevelHp = 0;
    float m_fHpStep = 0;
    float m_fFeedExp = 0;
    float m_fLevelAttack = 0;
    int m_nSkillValue = 0;
    int m_nLevel = 1;
    int m_nSkillLevel = 0;
    int m_nSkillMaxLevel = 0;
    float m_fHpPlus = 0;
    float m_fAttackPlus = 0;
    uint8_t m_byStar = 0;
    uint8_t m_byGeneralNumber = 0;
    int m_nSpecialization = 0;  // 1 to 6: the number of its "Specialization" text, also its soldier-type icon
    bool m_bLock = false;
    bool m_bSmelt = false;
    int m_nSmeltCrystal = 0;
    int m_nSmeltSoul = 0;
    std::vector<int> m_vecSmeltMedicine;
    int m_nType = 0;  // 1 a fighting general
    std::vector<int> m_vecSkillUpItem;
    std::vector<int> m_vecSkillUpRateMoney;
    int m_nSkillType = 0;
    int m_nPvpId = 0;
    std::vector<SGeneralBond> m_vecBond;
    float m_fPvpFightValue = 0;
    uint8_t m_byPartner = 0;
    SMenuResources m_resFace, m_resUpgrade, m_resHead, m_resImage;
    std::string m_strSoldierId;
    SUserSoldierInfo* m_pSoldier = nullptr;   // owned
    SGeneralEvolveInfo* m_pEvolve = nullptr;  // owned
    std::vector<std::string> m_vecBondText;
};

// A bag entry: one owned general.
struct SUserBagGeneralInfo {
    explicit SUserBagGeneralInfo(SUserGeneralInfo* general = nullptr) : m_pGeneral(general) {}
    ~SUserBagGeneralInfo() { delete m_pGeneral; }
    SUserBagGeneralInfo(const SUserBagGeneralInfo&) = delete;
    SUserBagGeneralInfo& operator=(const SUserBagGeneralInfo&) = delete;
    SUserGeneralInfo* m_pGeneral;  // owned
};

// A friend, a friend request or a search result.
struct SOtherUserInfo {
    SOtherUserInfo() = default;
    ~SOtherUserInfo() { delete m_pGeneral; }
    SOtherUserInfo(const SOtherUserInfo&) = delete;
    SOtherUserInfo& operator=(const SOtherUserInfo&) = delete;
    unsigned int m_unUserId = 0;
    std::string m_strName;
    std::string m_strAccount;
    float m_fLevel = 0;
    bool m_bUsed = false;                    // already taken into battle
    unsigned int m_unValue = 0;              // seconds since the last login
    SUserGeneralInfo* m_pGeneral = nullptr;  // the leading general, owned
    unsigned int m_unMarker = 0;             // puts the player first in the account order; 0 as read
};

struct SSyntheisiOne {
    SUserGeneralInfo* m_pGeneral = nullptr;  // owned
    int m_nCount = 0;
};

// A synthesis recipe.
struct SSynthesisInfo {
    SSynthesisInfo() = default;
    ~SSynthesisInfo();
    SSynthesisInfo(const SSynthesisInfo&) = delete;
    SSynthesisInfo& operator=(const SSynthesisInfo&) = delete;
    std::string m_strId;
    uint8_t m_byValue = 0;
    unsigned int m_unValue1 = 0;
    unsigned int m_unValue2 = 0;
    SUserGeneralInfo* m_pTarget = nullptr;  // owned
    std::vector<SSyntheisiOne> m_vecMaterial;
};

// One fragment record per FragmentInfo row, with the count the server reports.
struct SGeneralFragmentInfo {
    unsigned int m_unGeneralId = 0;  // the FragmentInfo row ID as a number
    uint16_t m_usCount = 0;
    uint8_t m_byFlag = 0;        // 1 while a synthesis runs
    unsigned int m_unValue = 0;  // seconds left
    std::string m_strName;
    uint16_t m_usMaxCount = 0;
    int m_nRowGeneralId = 0;
    SMenuResources m_resPicture;
};
