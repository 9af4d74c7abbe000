// GeneralInfo: every general of the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

// One specialization of a general's variant: a name, a base value and a per-level value.
struct STableGeneralSpecialization {
    std::string m_strName;
    float m_fBase = 0;
    float m_fUp = 0;
};

// A general's look and growth.
struct STableGeneralSexInfo {
    void Default();  // the default head and image pictures

    SMenuResources m_resHead;
    SMenuResources m_resImage;
    SMenuResources m_resFace;
    float m_fHpBase = 0;
    float m_fHpUp = 0;
    int m_nSellBase = 0;
    int m_nSellUp = 0;
    TableText m_strSpecialization;
    float m_fSpecializationBaseUp = 0;
    float m_fSpecializationLevUp = 0;
    std::vector<STableGeneralSpecialization> m_vecSpecialization;  // filled only by LoadGSISI
};

class CGeneralInfoTable : public CResTable {
public:
    static constexpr int kVariantCount = 2;

    ~CGeneralInfoTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    // Readers of a cell of two variants joined by "|"; no loader calls them. False for other than two
    // pieces: ints and floats are then 0, texts unchanged.
    static bool LoadGSIInt(const std::string& cell, int& first, int& second);
    static bool LoadGSIFloat(const std::string& cell, float& first, float& second);
    static bool LoadGSIStr(const std::string& cell, std::string& first, std::string& second);
    static bool LoadGSIRes(const std::string& cell, SMenuResources& first,
                           SMenuResources& second);  // empty: true
    // Three parallel cells of two variants each; a variant's names, bases and per-level values are split at
    // ";" and, when the three lists are of equal length, appended to that variant's specialization list.
    static bool LoadGSISI(const std::string& names, const std::string& bases, const std::string& ups,
                          STableGeneralSexInfo& first, STableGeneralSexInfo& second);

    TableText m_strID;
    int m_nGeneralIndex = 0;
    TableText m_strSurname;
    TableText m_strInitiativeSkillID;
    TableText m_strSynthesisId;
    TableText m_strCharacterName;
    uint8_t m_byStarlev = 0;
    uint8_t m_byMaxLev = 0;
    uint8_t m_bySkillMaxLev = 0;
    uint8_t m_byType = 0;
    uint8_t m_byLeaderPower = 0;
    uint8_t m_byCharacterIndex = 0;
    uint8_t m_byAptitude = 0;
    uint8_t m_byGrade = 0;
    uint8_t m_byIsSmelt = 0;
    int m_nSmeltCrystal = 0;
    int m_nSmeltSoul = 0;
    uint8_t m_bySkillType = 0;
    std::vector<unsigned int> m_vecSmeltMedicine;
    SMenuResources m_resUpgradeResource;
    std::vector<std::string> m_vecSkillUpItemNum;
    std::vector<std::string> m_vecSkillUpRateMoneyNum;
    TableText m_strFunctionExp;
    int m_nPvP_ID = 0;
    float m_fPvP_Fight_Value = 0;
    std::vector<std::string> m_vecPvP_Buff_Info;
    STableGeneralSexInfo m_sexInfo;
    std::string m_strInitiativeSkillExplain1;
    std::string m_strInitiativeSkillExplain2;
    std::string m_strPassivitySkillExplain1;
    std::string m_strPassivitySkillExplain2;
    TableText m_strDropExplain;
    int m_nDefBase = 0;
    int m_nDefUp = 0;
};
