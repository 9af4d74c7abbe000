/*
 * Turns table rows into general and soldier records. CreateGeneralInfo runs InitGeneralInfo,
 * GeneralAttribute and GeneralSkill in that order and stops at the first failure; the later two
 * read the star, type and skill id that the first copies in. A general owns a nested soldier and,
 * when evolve is set, a recipe whose target and materials are built along the same path with
 * evolve off. Rows come from the one shared CGameTable, and a soldier's lock flag also depends on
 * the shared player pointer.
 */
#include "model/GeneralBuilder.h"

#include <cstdlib>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/StringUtil.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

constexpr const char* kPlaceholder = "%s";
constexpr const char* kNextLevelOpen = "(下一等级效果+";
constexpr const char* kNextLevelClose = ")";
constexpr const char* kBondWordKey = "JibanWord";

// The number a text ends with ("Specialty_3" gives 3), 0 when it ends with none.
int TrailingNumber(const std::string& text) {
    size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    // More than six digits also give 0, which keeps atoi within the range of int: "x1234567" gives
    // 0.
    if (start == text.size() || text.size() - start > 6) return 0;
    return std::atoi(text.c_str() + start);
}
constexpr const char* kBondEffectKeyPrefix = "JibanEffectWord_";
// Table values are in ten-thousandths: 2500 becomes 0.25.
constexpr float kBondValueScale = 10000.0f;
constexpr size_t kBondParts = 4;
constexpr size_t kMaterialParts = 2;
constexpr float kFeedBase = 0.3f;
constexpr float kFeedPerStar = 0.05f;

CGameTable& Tables() {
    return CGameTable::s_gameTable;
}

std::string Lang(const std::string& key) {
    return Tables().FindLanguage(key);
}

// Splits a text into pieces, each "%s" a piece of its own.
std::vector<std::string> SplitKeepingPlaceholders(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t p = text.find(kPlaceholder, at);
        if (p == std::string::npos) {
            if (at < text.size()) out.push_back(text.substr(at));
            return out;
        }
        // Empty stretches are left out, so "%s%s" gives two placeholder pieces and nothing between
        // them.
        if (p > at) out.push_back(text.substr(at, p - at));
        out.push_back(kPlaceholder);
        // The 2 is the length of kPlaceholder and has to change with it.
        at = p + 2;
    }
}

// Keeps positions: a text that is no number becomes 0 instead of being dropped.
std::vector<int> Numbers(const std::vector<std::string>& texts) {
    std::vector<int> out;
    for (const auto& t : texts) out.push_back(std::atoi(t.c_str()));
    return out;
}

const CUpgradeLevelTable* LevelRow(int level) {
    return FindRow<CUpgradeLevelTable>(Tables().m_UpgradeLevel, Itos(level));
}

// The n-th placeholder of the language text takes the n-th entry of the base and step lists, as
// base + (level - 1) * step. With base "10|5", step "2|1" and level 3 the values are 14 and 7. The
// id must not point into out, since out is cleared before the id is read; an unknown id leaves out
// empty.
void SkillExplain(std::string& out, const char* skillId, int level, bool practice) {
    out.clear();
    const CGeneralSkillExplain* row =
        FindRow<CGeneralSkillExplain>(Tables().m_GeneralSkillExplain, skillId ? skillId : "");
    if (!row) return;
    const std::vector<std::string> base = SplitString(row->m_strBase, '|', false);
    const std::vector<std::string> up = SplitString(row->m_strUp, '|', false);
    size_t j = 0;
    for (const std::string& piece : SplitKeepingPlaceholders(Lang(row->m_strExplain))) {
        if (piece != kPlaceholder) {
            out += piece;
            continue;
        }
        // A placeholder needs an entry in both lists; without one it prints 0 and the rest of the
        // text is still built.
        if (j >= base.size() || j >= up.size()) {
            engine::log("---GameInfo::GetGenralSkillExplain: skill %s has no value %d for its text", skillId,
                        static_cast<int>(j));
            out += "0";
            ++j;
            continue;
        }
        const float b = static_cast<float>(std::atoi(base[j].c_str()));
        const float u = static_cast<float>(std::atof(up[j].c_str()));
        const int value = static_cast<int>(b + static_cast<float>(level - 1) * u);
        out += Itos(value);
        if (practice) {
            // The gain is the difference of the two truncated values, so it matches what the
            // player will see. Base 10 and step 1.5 show 11 at level 2 and 13 at level 3, hence
            // +2. A gain that truncates to 0 adds no suffix.
            const int next = static_cast<int>(b + static_cast<float>(level) * u) - value;
            if (next > 0) out += std::string(kNextLevelOpen) + Itos(next) + kNextLevelClose;
        }
        ++j;
    }
}

}  // namespace

// Borrowed, not owned: nothing here deletes it, so the record has to stay alive while soldiers are
// being built.
const SGameUserInfo* GeneralBuilder::s_pPlayer = nullptr;

int GeneralBuilder::PlayerLevel() {
    return s_pPlayer ? static_cast<int>(s_pPlayer->m_dLevel) : 0;
}

// The caller fills in the general id, level and skill level beforehand. On failure the record may
// be left partly filled.
bool GeneralBuilder::CreateGeneralInfo(SUserGeneralInfo* general, bool evolve) {
    return general && InitGeneralInfo(general, evolve) && GeneralAttribute(general) && GeneralSkill(general);
}

// Returns a new level 1 record that the caller must delete, or null when a needed table row is
// missing.
SUserGeneralInfo* GeneralBuilder::TestCreateGeneralInfo(const std::string& generalId, bool evolve) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = generalId;
    g->m_nLevel = 1;
    g->m_nExp = 0;
    const CGeneralInfoTable* row = FindRow<CGeneralInfoTable>(Tables().m_GeneralInfo, generalId);
    // Set before the build, because GeneralSkill computes the skill text and value from it. A
    // general without such a skill keeps the record's default.
    if (row && !row->m_strInitiativeSkillID.empty()) g->m_nSkillLevel = 1;
    if (!CreateGeneralInfo(g, evolve)) {
        delete g;
        return nullptr;
    }
    return g;
}

// Fails just when the general's own row is missing; a missing soldier or recipe leaves a null
// pointer and still succeeds. It can run again on the same record, since lists are rebuilt and the
// nested soldier and recipe are replaced. The pointer g is not tested here.
bool GeneralBuilder::InitGeneralInfo(SUserGeneralInfo* g, bool evolve) {
    const CGeneralInfoTable* row = FindRow<CGeneralInfoTable>(Tables().m_GeneralInfo, g->m_strGeneralId);
    if (!row) {
        engine::log("---GameInfo::InitGeneralInfo: no GeneralInfo row for %s", g->m_strGeneralId.c_str());
        return false;
    }
    g->m_strName = Lang(row->m_strSurname);
    const std::string skill1 = Lang(row->m_strInitiativeSkillExplain1);
    g->m_strSkillTextPlain = ReStrErase(skill1, "|");
    g->m_vecSkillTextParts = SplitString(skill1, '|', false);
    g->m_strSkillText = Lang(row->m_strInitiativeSkillExplain2);
    g->m_strPassiveText1 = Lang(row->m_strPassivitySkillExplain1);
    g->m_strPassiveText2 = Lang(row->m_strPassivitySkillExplain2);
    const std::vector<std::string> drop = SplitString(row->m_strDropExplain, '|', false);
    g->m_strDropText.clear();
    // Each piece is a language key; the translated texts are joined with dots, with none in front
    // of the first.
    for (size_t i = 0; i < drop.size(); ++i) g->m_strDropText += (i ? "." : "") + Lang(drop[i]);
    g->m_strSkillId = row->m_strInitiativeSkillID;
    g->m_strCharacterName = Lang(row->m_strCharacterName);
    g->m_nGeneralIndex = row->m_nGeneralIndex;
    g->m_nMaxLevel = row->m_byMaxLev;
    g->m_nLeaderPower = row->m_byLeaderPower;
    g->m_nAptitude = row->m_byAptitude;
    g->m_nCharacterIndex = row->m_byCharacterIndex;
    g->m_nGrade = row->m_byGrade;
    g->m_fHpStep = row->m_sexInfo.m_fHpUp;
    g->m_nSkillMaxLevel = row->m_bySkillMaxLev;
    g->m_byStar = row->m_byStarlev;
    g->m_nSpecialization = TrailingNumber(row->m_sexInfo.m_strSpecialization);
    g->m_byGeneralNumber = static_cast<uint8_t>(std::atoi(row->m_strID.c_str()));
    g->m_bSmelt = row->m_byIsSmelt != 0;
    g->m_nSmeltCrystal = row->m_nSmeltCrystal;
    g->m_nSmeltSoul = row->m_nSmeltSoul;
    g->m_vecSmeltMedicine.assign(row->m_vecSmeltMedicine.begin(), row->m_vecSmeltMedicine.end());
    g->m_nType = row->m_byType;
    g->m_vecSkillUpItem = Numbers(row->m_vecSkillUpItemNum);
    g->m_vecSkillUpRateMoney = Numbers(row->m_vecSkillUpRateMoneyNum);
    g->m_nSkillType = row->m_bySkillType;
    g->m_nPvpId = row->m_nPvP_ID;
    g->m_fPvpFightValue = row->m_fPvP_Fight_Value;
    g->m_resFace = row->m_sexInfo.m_resFace;
    g->m_resUpgrade = row->m_resUpgradeResource;
    g->m_resHead = row->m_sexInfo.m_resHead;
    g->m_resImage = row->m_sexInfo.m_resImage;

    // Duel bonds: pieces of exactly four parts joined by ";".
    g->m_vecBond.clear();
    engine::trace("pTable->PvP_Buff_Info.size() = %d", static_cast<int>(row->m_vecPvP_Buff_Info.size()));
    // A piece "k;1;2;2500" gives the text for key k, the numbers 1 and 2, and the value 0.25.
    for (const std::string& piece : row->m_vecPvP_Buff_Info) {
        const std::vector<std::string> parts = SplitString(piece, ';', false);
        // Malformed pieces are skipped, so the bond list can be shorter than the table's list.
        if (parts.size() != kBondParts) continue;
        g->m_vecBond.push_back(
            SGeneralBond{Lang(parts[0]), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str()),
                         static_cast<float>(std::atof(parts[3].c_str())) / kBondValueScale});
    }
    g->m_vecBondText.clear();
    if (!g->m_vecBond.empty()) {
        // "P0 %s P1 %s P2": a text with fewer pieces leaves the missing ones empty.
        std::vector<std::string> text;
        for (const std::string& piece : SplitKeepingPlaceholders(Lang(kBondWordKey)))
            if (piece != kPlaceholder) text.push_back(piece);
        if (text.size() < 3)
            engine::log("---GameInfo::InitGeneralInfo: %s lacks its placeholders", kBondWordKey);
        // Exactly three entries, so the fixed indexes below are valid; surplus pieces are dropped.
        text.resize(3);
        for (const SGeneralBond& b : g->m_vecBond) {
            // One text is added per bond, so both lists share their indexes. The percentage is cut
            // to a whole number: 0.25 prints as 25%.
            g->m_vecBondText.push_back(text[0] + b.m_strName + text[1] +
                                       Lang(kBondEffectKeyPrefix + Itos(b.m_nEffect)) + text[2] +
                                       Itos(static_cast<int>(b.m_fValue * 100.0f)) + "%");
        }
    }

    // The general's row id doubles as its soldier id, so the troop table is looked up with the
    // same key.
    g->m_strSoldierId = row->m_strID;
    if (const CTroopInfoTable* troop = FindRow<CTroopInfoTable>(Tables().m_TroopInfo, g->m_strSoldierId))
        g->m_strSoldierName = Lang(troop->m_strName);
    // The record owns its soldier, so a repeated build frees the old one first. The new pointer is
    // null when the soldier cannot be built.
    delete g->m_pSoldier;
    g->m_pSoldier = TestCreateSoldierInfo(g->m_strSoldierId);

    delete g->m_pEvolve;
    // Reset even when evolve is off, so a rebuilt record never keeps a pointer to the deleted
    // recipe.
    g->m_pEvolve = nullptr;
    if (evolve) {
        const CEvolveInfoTable* e = FindRow<CEvolveInfoTable>(Tables().m_EvolveInfo, row->m_strSynthesisId);
        if (e) {
            auto* info = new SGeneralEvolveInfo();
            info->m_nMoney = e->m_nUseMoney;
            info->m_nSoul = e->m_nUseSoul;
            info->m_nLevel = e->m_nLev;
            // Passing false ends the recursion here. With true, a recipe chain that leads back to
            // the same general would never finish.
            info->m_pTarget = TestCreateGeneralInfo(e->m_strTargetId, false);
            bool ok = info->m_pTarget != nullptr;
            // The target was built at level 1, so a higher required level means computing its
            // level stats again.
            if (ok && info->m_pTarget->m_nLevel < e->m_nTargetLev) {
                info->m_pTarget->m_nLevel = e->m_nTargetLev;
                GeneralAttribute(info->m_pTarget);
            }
            for (size_t i = 0; ok && i < e->m_vecMaterial.size(); ++i) {
                const std::vector<std::string> parts = SplitString(e->m_vecMaterial[i], '|', false);
                // A material reads "id|count". A wrong number of parts discards the whole recipe,
                // whereas an unknown general id below just leaves that material out.
                if (parts.size() != kMaterialParts) {
                    ok = false;
                    break;
                }
                if (SUserGeneralInfo* m = TestCreateGeneralInfo(parts[0], false))
                    info->m_vecMaterial.push_back(SEvolveMaterial{m, std::atoi(parts[1].c_str())});
            }
            if (ok) {
                g->m_pEvolve = info;
            } else {
                delete info;
            }
        }
    }
    return true;
}

// Level stats grow in a straight line from level 1: defence with base 20 and step 3 is 20 + 4 * 3
// = 32 at level 5. It relies on the star and type set by InitGeneralInfo, and must be called again
// whenever m_nLevel changes.
bool GeneralBuilder::GeneralAttribute(SUserGeneralInfo* g) {
    const CGeneralInfoTable* row = FindRow<CGeneralInfoTable>(Tables().m_GeneralInfo, g->m_strGeneralId);
    const CUpgradeLevelTable* level = LevelRow(g->m_nLevel);
    // Both rows are checked before anything is written, so a level outside the table leaves the
    // old stats in place.
    if (!row || !level) {
        engine::log("---GameInfo::GeneralAttribute: general %s level %d has no table row",
                    g->m_strGeneralId.c_str(), g->m_nLevel);
        return false;
    }
    const int l = g->m_nLevel - 1;
    const int s = g->m_byStar;
    // The star picks a column in the per-star arrays as s - 1. A star out of range is logged and
    // gives 0 for the values read from those arrays, but the other stats are still computed.
    const bool starOk = s >= 1 && s <= CUpgradeLevelTable::kStarCount;
    if (!starOk) engine::log("---GameInfo::GeneralAttribute: star quality %d out of range", s);
    g->m_fHpStep = row->m_sexInfo.m_fHpUp;
    g->m_fLevelHp = row->m_sexInfo.m_fHpBase + static_cast<float>(l) * row->m_sexInfo.m_fHpUp;
    g->m_nNextExp = starOk ? level->m_nStarExp[s - 1] : 0;
    g->m_nDefence = row->m_nDefBase + l * row->m_nDefUp;
    if (g->m_nType == 1) {
        const float eat = starOk ? static_cast<float>(level->m_nEatExp[s - 1]) : 0.0f;
        // The share of the table's experience rises with the star: 30 percent at star 1, 40
        // percent at star 3, so 1000 gives about 400 there.
        g->m_fFeedExp = eat * (kFeedBase + static_cast<float>(s - 1) * kFeedPerStar);
    } else {
        g->m_fFeedExp = static_cast<float>(std::atof(row->m_strFunctionExp.c_str()));
    }
    g->m_nSellPrice = row->m_sexInfo.m_nSellBase + l * row->m_sexInfo.m_nSellUp;
    g->m_fLevelAttack = row->m_sexInfo.m_fSpecializationBaseUp +
                        static_cast<float>(l) * row->m_sexInfo.m_fSpecializationLevUp;
    return true;
}

bool GeneralBuilder::GeneralSkill(SUserGeneralInfo* g) {
    // Replaces the text that InitGeneralInfo stored in the same field, now with the numbers for
    // the current skill level.
    GetGenralSkillExplain(g->m_strSkillText, g->m_strSkillId.c_str(), g->m_nSkillLevel);
    const CGeneralTable* row = FindRow<CGeneralTable>(Tables().m_General, g->m_strGeneralId);
    if (!row) {
        engine::log("---GameInfo::GeneralSkill: no General row for %s", g->m_strGeneralId.c_str());
        return false;
    }
    // An empty power text leaves m_nSkillValue as it was.
    if (!row->m_strPower.empty()) {
        const std::vector<std::string> ab = SplitString(row->m_strPower, '|', false);
        const float a = ab.size() > 0 ? static_cast<float>(std::atof(ab[0].c_str())) : 0.0f;
        const float b = ab.size() > 1 ? static_cast<float>(std::atof(ab[1].c_str())) : 0.0f;
        // The full level counts here, not level - 1 as in the skill text: "100|20" at skill level
        // 3 gives 160. A missing part counts as 0.
        g->m_nSkillValue = static_cast<int>(a + static_cast<float>(g->m_nSkillLevel) * b);
    }
    return true;
}

void GeneralBuilder::GetGenralSkillExplain(std::string& out, const char* skillId, int level) {
    SkillExplain(out, skillId, level, false);
}

// Adds the gain of the next level in brackets after each value that grows.
void GeneralBuilder::GetGenralSkillExplainPractice(std::string& out, const char* skillId, int level) {
    SkillExplain(out, skillId, level, true);
}

// Goes through two tables: the troop row lists one soldier row id per level, and level n uses
// entry n - 1. The caller sets the soldier id and level first.
bool GeneralBuilder::InitSoldierInfo(SUserSoldierInfo* s) {
    if (!s) return false;
    const CTroopInfoTable* troop = FindRow<CTroopInfoTable>(Tables().m_TroopInfo, s->m_strSoldierId);
    // This bounds check protects the index below; it also rejects a troop with an empty level
    // list.
    if (!troop || s->m_nLevel < 1 || s->m_nLevel > static_cast<int>(troop->m_vecSoldierIndex.size())) {
        engine::log("---GameInfo::InitSoldierInfo: Error 【SoldierLev】 cross the border!");
        return false;
    }
    const CSoldierInfoTable* row = FindRow<CSoldierInfoTable>(
        Tables().m_SoldierInfo, troop->m_vecSoldierIndex[static_cast<size_t>(s->m_nLevel - 1)]);
    if (!row) {
        engine::log("---GameInfo::InitSoldierInfo: Error 【SoldierLev】 cross the border!");
        return false;
    }
    // The one-argument SoldierAttribute finds its row by this id. After a level change the id
    // still names the old row until InitSoldierInfo runs again.
    s->m_strRowId = row->m_strID;
    s->m_resPicture = row->m_resResource;
    SoldierAttribute(s, row);
    s->m_strName = Lang(troop->m_strName);
    s->m_strArmId = troop->m_strArmId;
    s->m_strExplain = Lang(troop->m_strExplain);
    s->m_fFiveAdd = troop->m_fFiveAdd;
    s->m_nSortId = troop->m_nSortId;
    s->m_nLevelCount = static_cast<int>(troop->m_vecSoldierIndex.size());
    s->m_nUnlockLevel = troop->m_vecUnlockLv.empty() ? 0 : troop->m_vecUnlockLv[0];
    // Reaching the unlock level is enough: with 10, a player at 9 is locked out and one at 10 is
    // not. The flag is fixed at build time and does not follow later level gains.
    s->m_bLocked = s->m_nUnlockLevel > PlayerLevel();
    return true;
}

bool GeneralBuilder::SoldierAttribute(SUserSoldierInfo* s, const CSoldierInfoTable* row) {
    if (!s || !row) return false;
    s->m_fAttackBase = row->m_fAttackBase;
    s->m_nCriticalBase = row->m_nCriticalBase;
    s->m_fComboBase = row->m_fComboBase;
    s->m_nUpgradeMoney = row->m_nUpgradeMoney;
    s->m_nUpgradeWine = row->m_nUpgradeWine;
    return true;
}

// An unknown row id yields a null row, which the two-argument form turns into false.
bool GeneralBuilder::SoldierAttribute(SUserSoldierInfo* s) {
    if (!s) return false;
    return SoldierAttribute(s, FindRow<CSoldierInfoTable>(Tables().m_SoldierInfo, s->m_strRowId));
}

// A general without a soldier passes null on and gets false back.
bool GeneralBuilder::GeneralSoldierLevel(SUserGeneralInfo* g) {
    return g && SoldierAttribute(g->m_pSoldier);
}

// The caller owns the level 1 soldier returned; null means its troop or first level row was not
// found.
SUserSoldierInfo* GeneralBuilder::TestCreateSoldierInfo(const std::string& soldierId) {
    auto* s = new SUserSoldierInfo();
    s->m_strSoldierId = soldierId;
    s->m_nLevel = 1;
    if (!CreateSoldierInfo(s)) {
        delete s;
        return nullptr;
    }
    return s;
}
