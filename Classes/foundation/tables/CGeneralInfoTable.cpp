/*
 * Loads general rows, and parses cells that pack two values joined by "|". LoadLine fills a new
 * row from single-value columns, lists and two-part explanations, with the look and growth figures
 * going into the row's nested m_sexInfo. The LoadGSI methods each split a two-value cell and
 * report by their result whether it had exactly two pieces. They differ in what they do to the
 * outputs on failure, so check that before swapping one for another.
 */
#include "CGeneralInfoTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"

namespace {
constexpr size_t kPairSize = 2;

std::vector<std::string> SplitBars(const std::string& cell) {
    return QvoFileUtil::SplitStr(cell, "|");
}

// Two texts from a cell of exactly two pieces; both empty otherwise.
void ReadPair(const std::string& cell, std::string& first, std::string& second) {
    // The piece count is tested before any indexing, so a cell with one or three pieces blanks
    // both texts instead of filling one.
    const std::vector<std::string> pieces = SplitBars(cell);
    if (pieces.size() == kPairSize) {
        first = pieces[0];
        second = pieces[1];
    } else {
        first.clear();
        second.clear();
    }
}
}  // namespace

// Sets only the head and image resources; the face and all the numbers keep their values.
void STableGeneralSexInfo::Default() {
    m_resHead.m_strPlist = "MainUI";
    m_resHead.m_strFrame = "DefaultHead.png";
    m_resImage.m_strPlist = "MainUI";
    m_resImage.m_strFrame = "DefaultImage.png";
}

void CGeneralInfoTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGeneralInfoTable* row = new CGeneralInfoTable;
    row->m_strID = line.Text("ID");
    row->m_nGeneralIndex = line["GeneralIndex"].Int();
    row->m_strSurname = line.Text("Surname");
    row->m_strInitiativeSkillID = line.Text("InitiativeSkillID");
    row->m_strSynthesisId = line.Text("SynthesisId");
    row->m_strCharacterName = line.Text("CharacterName");
    // The byte casts here and below keep only the low eight bits, without clamping: 256 would
    // become 0 and -1 would become 255.
    row->m_byStarlev = static_cast<uint8_t>(line["Starlev"].Int());
    row->m_byMaxLev = static_cast<uint8_t>(line["MaxLev"].Int());
    row->m_bySkillMaxLev = static_cast<uint8_t>(line["SkillMaxLev"].Int());
    row->m_byType = static_cast<uint8_t>(line["Type"].Int());
    row->m_byLeaderPower = static_cast<uint8_t>(line["LeaderPower"].Int());
    row->m_byCharacterIndex = static_cast<uint8_t>(line["CharacterIndex"].Int());
    row->m_byAptitude = static_cast<uint8_t>(line["Aptitude"].Int());
    row->m_byGrade = static_cast<uint8_t>(line["Grade"].Int());
    row->m_byIsSmelt = static_cast<uint8_t>(line["IsSmelt"].Int());
    row->m_nSmeltCrystal = line["SmeltCrystal"].Int();
    row->m_nSmeltSoul = line["SmeltSoul"].Int();
    row->m_bySkillType = static_cast<uint8_t>(line["SkillType"].Int());
    // The cell is split into signed ints first, then copied to the unsigned list; a negative entry
    // would wrap to a large value.
    std::vector<int> medicine;
    QvoFileUtil::SplitStr(medicine, line["SmeltMedicine"].Str(), "|");
    for (int m : medicine) row->m_vecSmeltMedicine.push_back(static_cast<unsigned int>(m));
    row->m_resUpgradeResource = line["UpgradeResource"].Str();
    row->m_vecSkillUpItemNum = SplitBars(line["SkillUpItemNum"].Str());
    row->m_vecSkillUpRateMoneyNum = SplitBars(line["SkillUpRateMoneyNum"].Str());
    row->m_strFunctionExp = line.Text("FunctionExp");
    row->m_nPvP_ID = line["PvP_ID"].Int();
    row->m_fPvP_Fight_Value = line["PvP_Fight_Value"].Float();
    const std::string& buff = line["PvP_Buff_Info"].Str();
    // The guard leaves the list empty for a blank cell, whatever the split makes of an empty
    // string.
    if (!buff.empty()) row->m_vecPvP_Buff_Info = SplitBars(buff);

    // A reference into the row, so what is set through it is stored with the row.
    STableGeneralSexInfo& sex = row->m_sexInfo;
    sex.m_resHead = line["HeadRes"].Str();
    sex.m_resImage = line["ImageRes"].Str();
    sex.m_resFace = line["FaceRes"].Str();
    sex.m_fHpBase = line["HpBase"].Float();
    sex.m_fHpUp = line["HpUp"].Float();
    sex.m_nSellBase = line["SellBase"].Int();
    sex.m_nSellUp = line["SellUp"].Int();
    sex.m_strSpecialization = line.Text("Specialization");
    sex.m_fSpecializationBaseUp = line["SpecializationBaseUp"].Float();
    sex.m_fSpecializationLevUp = line["SpecializationLevUp"].Float();

    ReadPair(line["InitiativeSkillExplain"].Str(), row->m_strInitiativeSkillExplain1,
             row->m_strInitiativeSkillExplain2);
    ReadPair(line["PassivitySkillExplain"].Str(), row->m_strPassivitySkillExplain1,
             row->m_strPassivitySkillExplain2);
    row->m_strDropExplain = line.Text("DropExplain");
    row->m_nDefBase = line["DefBase"].Int();
    row->m_nDefUp = line["DefUp"].Int();
    AddRow(key, row);
}

// On a wrong piece count both outputs are zeroed, so old values do not survive a failure. "12|5"
// gives 12 and 5.
bool CGeneralInfoTable::LoadGSIInt(const std::string& cell, int& first, int& second) {
    const std::vector<std::string> pieces = SplitBars(cell);
    if (pieces.size() != kPairSize) {
        first = second = 0;
        return false;
    }
    first = ZqCsvValue(pieces[0]).Int();
    second = ZqCsvValue(pieces[1]).Int();
    return true;
}

// Follows the same rule as LoadGSIInt, with pieces converted as floats and clamped to the float
// range.
bool CGeneralInfoTable::LoadGSIFloat(const std::string& cell, float& first, float& second) {
    const std::vector<std::string> pieces = SplitBars(cell);
    if (pieces.size() != kPairSize) {
        first = second = 0;
        return false;
    }
    first = ZqCsvValue(pieces[0]).Float();
    second = ZqCsvValue(pieces[1]).Float();
    return true;
}

// Unlike the numeric versions, a failure leaves both outputs as they were.
bool CGeneralInfoTable::LoadGSIStr(const std::string& cell, std::string& first, std::string& second) {
    const std::vector<std::string> pieces = SplitBars(cell);
    if (pieces.size() != kPairSize) return false;
    first = pieces[0];
    second = pieces[1];
    return true;
}

bool CGeneralInfoTable::LoadGSIRes(const std::string& cell, SMenuResources& first, SMenuResources& second) {
    // A blank cell counts as success and leaves both resources untouched, so values set
    // beforehand, such as those from Default, remain.
    if (cell.empty()) return true;
    const std::vector<std::string> pieces = SplitBars(cell);
    if (pieces.size() != kPairSize) return false;
    first = pieces[0];
    second = pieces[1];
    return true;
}

// Reads three parallel cells, split by "|" into the two variants and then by ";" into items. Names
// "A;B|C", bases "1;2|3" and ups "4;5|6" give the first variant {A, 1, 4} and {B, 2, 5}, and the
// second {C, 3, 6}. Items are appended, so a repeated call on the same outputs adds to the lists.
bool CGeneralInfoTable::LoadGSISI(const std::string& names, const std::string& bases, const std::string& ups,
                                  STableGeneralSexInfo& first, STableGeneralSexInfo& second) {
    const std::vector<std::string> n = SplitBars(names), b = SplitBars(bases), u = SplitBars(ups);
    // Checked before anything is written, so a false result means neither variant changed.
    if (n.size() != kPairSize || b.size() != kPairSize || u.size() != kPairSize) return false;
    STableGeneralSexInfo* variants[kVariantCount] = {&first, &second};
    for (size_t v = 0; v < kPairSize; ++v) {
        // A variant without names is skipped, and the other is still read.
        if (n[v].empty()) continue;
        const std::vector<std::string> vn = QvoFileUtil::SplitStr(n[v], ";");
        const std::vector<std::string> vb = QvoFileUtil::SplitStr(b[v], ";");
        const std::vector<std::string> vu = QvoFileUtil::SplitStr(u[v], ";");
        // The lists are indexed together below, so unequal lengths drop this variant's items; the
        // result is still true.
        if (vn.size() != vb.size() || vn.size() != vu.size()) continue;
        for (size_t i = 0; i < vn.size(); ++i)
            variants[v]->m_vecSpecialization.push_back(
                {vn[i], ZqCsvValue(vb[i]).Float(), ZqCsvValue(vu[i]).Float()});
    }
    return true;
}
